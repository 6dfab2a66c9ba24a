// DiamondManager: the diamond wallet, the coin wallet's twin. The preference store holds the balance
// of record: a wallet loads it when created and writes every change through at once. Every change
// starts from the stored balance and reaches every live diamond wallet, so two wallets alive at
// once never lose each other's changes and every label subscribed to either stays right.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <vector>

class DiamondManager final : public engine::Behaviour {
    KES_COMPONENT(DiamondManager, engine::Behaviour)
public:
    // Handlers take the new balance.
    using DiamondDelegate = engine::Event<int>;

    DiamondManager() = default;
    // A copy starts with no subscribers of its own.
    DiamondManager(const DiamondManager& other) : Behaviour(other), _diamond(other._diamond) {}

    DiamondDelegate DiamondChanged;

    // The balance (the stored one: equal to this wallet's own after every change).
    int Diamond() const;
    // Stores the balance, writes it to the store, then raises the change event of every live
    // diamond wallet, this one first; raised even when the value did not change.
    void SetDiamond(int value);
    // Raises DiamondChanged with the current balance, changing nothing.
    void OnDiamondChanged();

    void Awake() override;
    void OnDestroy() override;

private:
    void Receive(int value);

    int _diamond = 0;
    static inline std::vector<engine::Ref<DiamondManager>> live_;
};

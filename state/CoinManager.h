// CoinManager: the coin wallet. The preference store holds the balance of record: a wallet loads it
// when created and writes every change through at once. Every change starts from the stored
// balance and reaches every live coin wallet, so two wallets alive at once never lose each other's
// changes and every label subscribed to either stays right.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <vector>

class CoinManager final : public engine::Behaviour {
    KES_COMPONENT(CoinManager, engine::Behaviour)
public:
    // Handlers take the new balance.
    using CoinDelegate = engine::Event<int>;

    CoinManager() = default;
    // A copy starts with no subscribers of its own.
    CoinManager(const CoinManager& other) : Behaviour(other), _coin(other._coin) {}

    CoinDelegate CoinChanged;

    // The balance (the stored one: equal to this wallet's own after every change).
    int Coin() const;
    // Stores the balance, writes it to the store, then raises the change event of every live coin
    // wallet, this one first; raised even when the value did not change.
    void SetCoin(int value);
    // Raises CoinChanged with the current balance, changing nothing.
    void OnCoinChanged();

    void Awake() override;
    void OnDestroy() override;

private:
    void Receive(int value);

    int _coin = 0;
    static inline std::vector<engine::Ref<CoinManager>> live_;
};

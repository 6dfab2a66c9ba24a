// DiamondManager: the diamond wallet (see Wallet for how balances are kept and shared).
#pragma once

#include "state/Wallet.h"

class DiamondManager final : public Wallet<DiamondManager> {
    KES_COMPONENT(DiamondManager, Wallet<DiamondManager>)
public:
    // Handlers take the new balance.
    using DiamondDelegate = engine::Event<int>;

    DiamondManager() = default;
    // A copy starts with no subscribers of its own.
    DiamondManager(const DiamondManager& other) : Wallet(other), _diamond(other._diamond) {}

    DiamondDelegate DiamondChanged;

    // The balance (the stored one: equal to this wallet's own after every change).
    int Diamond() const { return Balance(); }
    // Stores the balance and raises the change event of every live diamond wallet.
    void SetDiamond(int value) { SetBalance(value); }
    // Diamond = Diamond + amount, saturating at the largest balance.
    void AddDiamond(int amount) { AddBalance(amount); }
    // Raises DiamondChanged with the current balance, changing nothing.
    void OnDiamondChanged() { RaiseChanged(); }

private:
    friend class Wallet<DiamondManager>;
    static int Stored();
    static void Store(int value);
    int& Held() { return _diamond; }
    engine::Event<int>& Changed() { return DiamondChanged; }

    int _diamond = 0;
};

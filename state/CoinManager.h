// CoinManager: the coin wallet (see Wallet for how balances are kept and shared).
#pragma once

#include "state/Wallet.h"

class CoinManager final : public Wallet<CoinManager> {
    KES_COMPONENT(CoinManager, Wallet<CoinManager>)
public:
    // Handlers take the new balance.
    using CoinDelegate = engine::Event<int>;

    CoinManager() = default;
    // A copy starts with no subscribers of its own.
    CoinManager(const CoinManager& other) : Wallet(other), _coin(other._coin) {}

    CoinDelegate CoinChanged;

    // The balance (the stored one: equal to this wallet's own after every change).
    int Coin() const { return Balance(); }
    // Stores the balance and raises the change event of every live coin wallet.
    void SetCoin(int value) { SetBalance(value); }
    // Coin = Coin + amount, saturating at the largest balance.
    void AddCoin(int amount) { AddBalance(amount); }
    // Raises CoinChanged with the current balance, changing nothing.
    void OnCoinChanged() { RaiseChanged(); }

private:
    friend class Wallet<CoinManager>;
    static int Stored();
    static void Store(int value);
    int& Held() { return _coin; }
    engine::Event<int>& Changed() { return CoinChanged; }

    int _coin = 0;
};

#include "state/CoinManager.h"

#include "state/GlobalValue.h"

#include <algorithm>

int CoinManager::Coin() const {
    return GlobalValue::TotalCoins();
}

void CoinManager::SetCoin(int value) {
    GlobalValue::SetTotalCoins(value);
    Receive(value);
    // Snapshot: a handler may create or destroy wallets.
    const std::vector<engine::Ref<CoinManager>> wallets = live_;
    for (const engine::Ref<CoinManager>& wallet : wallets)
        if (CoinManager* other = wallet.get(); other && other != this) other->Receive(value);
}

void CoinManager::OnCoinChanged() {
    CoinChanged.Invoke(_coin);
}

void CoinManager::Awake() {
    _coin = GlobalValue::TotalCoins();
    std::erase_if(live_, [](const engine::Ref<CoinManager>& w) { return !w; });
    live_.push_back(this);
}

void CoinManager::OnDestroy() {
    std::erase_if(live_, [this](const engine::Ref<CoinManager>& w) { return !w || w.get() == this; });
}

void CoinManager::Receive(int value) {
    _coin = value;
    CoinChanged.Invoke(_coin);
}

#include "state/DiamondManager.h"

#include "state/GlobalValue.h"

#include <algorithm>

int DiamondManager::Diamond() const {
    return GlobalValue::TotalDiamonds();
}

void DiamondManager::SetDiamond(int value) {
    GlobalValue::SetTotalDiamonds(value);
    Receive(value);
    // Snapshot: a handler may create or destroy wallets.
    const std::vector<engine::Ref<DiamondManager>> wallets = live_;
    for (const engine::Ref<DiamondManager>& wallet : wallets)
        if (DiamondManager* other = wallet.get(); other && other != this) other->Receive(value);
}

void DiamondManager::OnDiamondChanged() {
    DiamondChanged.Invoke(_diamond);
}

void DiamondManager::Awake() {
    _diamond = GlobalValue::TotalDiamonds();
    std::erase_if(live_, [](const engine::Ref<DiamondManager>& w) { return !w; });
    live_.push_back(this);
}

void DiamondManager::OnDestroy() {
    std::erase_if(live_, [this](const engine::Ref<DiamondManager>& w) { return !w || w.get() == this; });
}

void DiamondManager::Receive(int value) {
    _diamond = value;
    DiamondChanged.Invoke(_diamond);
}

/*
 * Shows the two balances and keeps them current: Start finds the wallets, writes their present
 * values and subscribes to their changes, and OnDestroy removes the same two subscriptions. The
 * gift buttons touch no balance themselves; they ask the ads manager, and a wallet change reaches
 * the labels through the events.
 */
#include "ui/StoreManager.h"

#include "ads/AdsManager.h"
#include "engine/runtime/Objects.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "ui/MenuSound.h"

#include <string>

using namespace engine;

void StoreManager::RegisterMethods(MethodTable& table) {
    table.Add("OnGoldGiftClick", &StoreManager::OnGoldGiftClick);
    table.Add("OnDiamondGiftClick", &StoreManager::OnDiamondGiftClick);
    table.Add("Dispose", &StoreManager::Dispose);
}

void StoreManager::Start() {
    coinManager = FindObjectOfType<CoinManager>();
    diamondManager = FindObjectOfType<DiamondManager>();
    if (CoinManager* coins = coinManager.get()) {
        // Written directly before subscribing, so the label has a value even if the balance does
        // not change while the window is open.
        UpdateCoins(coins->Coin());
        coins->CoinChanged.Subscribe(this, &StoreManager::UpdateCoins);
    }
    if (DiamondManager* diamonds = diamondManager.get()) {
        UpdateDiamonds(diamonds->Diamond());
        diamonds->DiamondChanged.Subscribe(this, &StoreManager::UpdateDiamonds);
    }
    if (GameObject* gifts = winGifts.get()) gifts->SetActive(true);
}

void StoreManager::OnDestroy() {
    // The wallet may be gone before the window, hence the check. A subscription left behind could
    // call into a destroyed window.
    if (CoinManager* coins = coinManager.get())
        coins->CoinChanged.Unsubscribe(this, &StoreManager::UpdateCoins);
    if (DiamondManager* diamonds = diamondManager.get())
        diamonds->DiamondChanged.Unsubscribe(this, &StoreManager::UpdateDiamonds);
}

void StoreManager::UpdateCoins(int coins) {
    if (Text* label = txtCoins.get()) label->SetText(std::to_string(coins));
}

void StoreManager::UpdateDiamonds(int diamonds) {
    if (Text* label = txtDiamonds.get()) label->SetText(std::to_string(diamonds));
}

void StoreManager::OnGoldGiftClick() {
    if (AdsManager* ads = AdsManager::Instence.get()) ads->GetGold();
}

void StoreManager::OnDiamondGiftClick() {
    if (AdsManager* ads = AdsManager::Instence.get()) ads->GetDaimond();
}

void StoreManager::Dispose() {
    PlayMenuSound(SoundManager::Audio::exit);
    if (AdsManager* ads = AdsManager::Instence.get()) ads->ChangebannerPosition(1);
    // Destroying the object leads to OnDestroy, which drops the wallet subscriptions, so they are
    // not handled here.
    Destroy(gameObject());
}

#include "upgrades/PlayerHealthManager.h"

#include "engine/runtime/Objects.h"
#include "upgrades/AttributeManager.h"
#include "upgrades/UpgradePurchase.h"

#include <string>

using namespace engine;

void PlayerHealthManager::RegisterMethods(MethodTable& table) {
    table.Add("OnHealthClick", &PlayerHealthManager::OnHealthClick);
}

void PlayerHealthManager::Start() {
    coinMngr = FindObjectOfType<CoinManager>();
    if (Button* b = btnPlus.get()) b->onClick.Subscribe(this, &PlayerHealthManager::OnHealthClick);
}

void PlayerHealthManager::SetHealthData(int level, int price, int health) {
    curHealthLevel = level;
    maxHealth = float(health);
    coins = float(price);
    UpdateUI(level, price);
}

void PlayerHealthManager::OnHealthClick() {
    if (!UpgradePurchase::Pay(coinMngr.get(), coins)) return;
    // The gain shrinks as health grows; a zero health (a damaged record) must not divide by zero.
    if (maxHealth > 0.0f) maxHealth = maxHealth + 31.0f / maxHealth * 100.0f;
    coins += UpgradePurchase::kPriceStep;
    curHealthLevel += 1;
    UpdateUI(curHealthLevel, RoundToInt(coins));
    if (AttributeManager* attributes = AttributeManager::Instance())
        attributes->UpdateHealthData(curHealthLevel, RoundToInt(maxHealth), RoundToInt(coins));
}

void PlayerHealthManager::UpdateUI(int level, int price) {
    if (Text* t = txtcurrentHealth.get()) t->SetText(std::to_string(level));
    if (Text* t = txtPrice.get()) t->SetText(std::to_string(price));
}

#include "upgrades/PlayerSpeedManager.h"

#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "upgrades/AttributeManager.h"
#include "upgrades/UpgradePurchase.h"

#include <string>

using namespace engine;

void PlayerSpeedManager::RegisterMethods(MethodTable& table) {
    table.Add("OnSpeedClick", &PlayerSpeedManager::OnSpeedClick);
}

void PlayerSpeedManager::Start() {
    coinMngr = FindObjectOfType<CoinManager>();
    if (Button* b = btnPlus.get()) b->onClick.Subscribe(this, &PlayerSpeedManager::OnSpeedClick);
}

void PlayerSpeedManager::SetSpeedData(int level, int price, float maxSpeed, float attackSpeed) {
    curSpeedLevel = level;
    maxMovementSpeed = maxSpeed;
    maxAttackSpeed = attackSpeed;
    coins = float(price);
    UpdateUI(level, price);
}

void PlayerSpeedManager::OnSpeedClick() {
    if (!UpgradePurchase::Pay(coinMngr.get(), coins)) return;
    maxMovementSpeed += Random::Range(0.2f, 0.3f);
    maxAttackSpeed += Random::Range(0.2f, 0.3f);
    coins += UpgradePurchase::kPriceStep;
    curSpeedLevel += 1;
    UpdateUI(curSpeedLevel, RoundToInt(coins));
    if (AttributeManager* attributes = AttributeManager::Instance())
        attributes->UpdateSpeedData(curSpeedLevel, maxMovementSpeed, maxAttackSpeed, RoundToInt(coins));
}

void PlayerSpeedManager::UpdateUI(int level, int price) {
    if (Text* t = txtcurrentSpeed.get()) t->SetText(std::to_string(level));
    if (Text* t = txtPrice.get()) t->SetText(std::to_string(price));
}

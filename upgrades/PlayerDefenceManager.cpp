#include "upgrades/PlayerDefenceManager.h"

#include "engine/runtime/Objects.h"
#include "upgrades/AttributeManager.h"
#include "upgrades/UpgradePurchase.h"

#include <string>

using namespace engine;

void PlayerDefenceManager::RegisterMethods(MethodTable& table) {
    table.Add("OnDefenceClick", &PlayerDefenceManager::OnDefenceClick);
}

void PlayerDefenceManager::Start() {
    coinMngr = FindObjectOfType<CoinManager>();
    if (Button* b = btnPlus.get()) b->onClick.Subscribe(this, &PlayerDefenceManager::OnDefenceClick);
}

void PlayerDefenceManager::SetDefenceData(int level, int price, float defence) {
    curDefenceLevel = level;
    maxDefence = defence;
    coins = float(price);
    UpdateUI(level, price);
}

void PlayerDefenceManager::OnDefenceClick() {
    if (!UpgradePurchase::Pay(coinMngr.get(), coins)) return;
    maxDefence += 0.2f;
    coins += UpgradePurchase::kPriceStep;
    curDefenceLevel += 1;
    UpdateUI(curDefenceLevel, RoundToInt(coins));
    if (AttributeManager* attributes = AttributeManager::Instance())
        attributes->UpdateDefenceData(curDefenceLevel, maxDefence, RoundToInt(coins));
}

void PlayerDefenceManager::UpdateUI(int level, int price) {
    if (Text* t = txtcurrentDefence.get()) t->SetText(std::to_string(level));
    if (Text* t = txtPrice.get()) t->SetText(std::to_string(price));
}

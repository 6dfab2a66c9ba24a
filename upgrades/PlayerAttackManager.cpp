#include "upgrades/PlayerAttackManager.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "upgrades/AttributeManager.h"
#include "upgrades/UpgradePurchase.h"

#include <string>

using namespace engine;

void PlayerAttackManager::RegisterMethods(MethodTable& table) {
    table.Add("OnAttackClick", &PlayerAttackManager::OnAttackClick);
}

void PlayerAttackManager::Start() {
    coinMngr = FindObjectOfType<CoinManager>();
    if (Button* b = btnPlus.get()) b->onClick.Subscribe(this, &PlayerAttackManager::OnAttackClick);
}

void PlayerAttackManager::SetAttackData(int level, int price, float attack) {
    curAttackLevel = level;
    maxAttack = attack;
    coins = float(price);
    UpdateUI(level, price);
}

void PlayerAttackManager::OnAttackClick() {
    if (!UpgradePurchase::Pay(coinMngr.get(), coins)) return;
    Debug::Log("max Attack: " + FormatFloat(maxAttack));
    maxAttack += 2.0f;
    Debug::Log("max Attack: " + FormatFloat(maxAttack));
    coins += UpgradePurchase::kPriceStep;
    curAttackLevel += 1;
    UpdateUI(curAttackLevel, RoundToInt(coins));
    if (AttributeManager* attributes = AttributeManager::Instance())
        attributes->UpdateAttackData(curAttackLevel, RoundToInt(maxAttack), RoundToInt(coins));
}

void PlayerAttackManager::UpdateUI(int level, int price) {
    if (Text* t = txtcurrentAttack.get()) t->SetText(std::to_string(level));
    if (Text* t = txtPrice.get()) t->SetText(std::to_string(price));
}

/*
 * Sells attack upgrades for one row of the attribute panel. SetAttackData loads the row, a click
 * passes two callbacks to UpgradeRow::Buy, and the second reports the result to the current
 * AttributeOwner.
 */
#include "upgrades/PlayerAttackManager.h"

#include "engine/platform/Debug.h"
#include "engine/platform/Format.h"
#include "engine/runtime/Objects.h"
#include "upgrades/AttributeOwner.h"
#include "upgrades/UpgradeRow.h"

#include <string>

using namespace engine;

void PlayerAttackManager::RegisterMethods(MethodTable& table) {
    table.Add("OnAttackClick", &PlayerAttackManager::OnAttackClick);
}

void PlayerAttackManager::Start() {
    UpgradeRow::Start(coinMngr);
    if (Button* b = btnPlus.get()) b->onClick.Subscribe(this, &PlayerAttackManager::OnAttackClick);
}

void PlayerAttackManager::SetAttackData(int level, int price, float attack) {
    maxAttack = attack;
    UpgradeRow::Set(Row(), level, price);
}

// Built anew for each call, so the labels are resolved at that moment.
UpgradeRow::Fields PlayerAttackManager::Row() {
    return {coinMngr, curAttackLevel, coins, txtcurrentAttack.get(), txtPrice.get()};
}

void PlayerAttackManager::OnAttackClick() {
    UpgradeRow::Buy(
        Row(),
        [this] {
            Debug::Log("max Attack: " + FormatFloat(maxAttack));
            maxAttack += 2.0f;
            Debug::Log("max Attack: " + FormatFloat(maxAttack));
        },
        [this](int level, int price) {
            // Reads the member rather than a copy, so a raise from 10 to 12 made before this call
            // is reported as 12.
            if (AttributeOwner* attributes = AttributeOwner::Current())
                attributes->UpdateAttackData(level, RoundToInt(maxAttack), price);
        });
}

void PlayerAttackManager::UpdateUI(int level, int price) {
    UpgradeRow::Show(Row(), level, price);
}

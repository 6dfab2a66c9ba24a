/*
 * Holds the health value and leaves payment, level and price to UpgradeRow, which works on this
 * object's fields through Row(). The health step and the report to the current AttributeOwner are
 * passed in as callbacks.
 */
#include "upgrades/PlayerHealthManager.h"

#include "engine/platform/Format.h"
#include "engine/runtime/Objects.h"
#include "upgrades/AttributeOwner.h"
#include "upgrades/UpgradeRow.h"

#include <string>

using namespace engine;

void PlayerHealthManager::RegisterMethods(MethodTable& table) {
    table.Add("OnHealthClick", &PlayerHealthManager::OnHealthClick);
}

void PlayerHealthManager::Start() {
    UpgradeRow::Start(coinMngr);
    if (Button* b = btnPlus.get()) b->onClick.Subscribe(this, &PlayerHealthManager::OnHealthClick);
}

void PlayerHealthManager::SetHealthData(int level, int price, int health) {
    maxHealth = float(health);
    UpgradeRow::Set(Row(), level, price);
}

UpgradeRow::Fields PlayerHealthManager::Row() {
    return {coinMngr, curHealthLevel, coins, txtcurrentHealth.get(), txtPrice.get()};
}

// With 100 health the first purchase adds 31, giving 131; the next adds 31 / 131 * 100, about
// 23.7, giving about 154.7.
void PlayerHealthManager::OnHealthClick() {
    UpgradeRow::Buy(
        Row(),
        [this] {
            // The gain shrinks as health grows; a zero health (a damaged record) must not divide by zero.
            if (maxHealth > 0.0f) maxHealth = maxHealth + 31.0f / maxHealth * 100.0f;
        },
        [this](int level, int price) {
            // Only the reported number is rounded: 154.7 goes out as 155 while maxHealth keeps its
            // fraction for the next step.
            if (AttributeOwner* attributes = AttributeOwner::Current())
                attributes->UpdateHealthData(level, RoundToInt(maxHealth), price);
        });
}

void PlayerHealthManager::UpdateUI(int level, int price) {
    UpgradeRow::Show(Row(), level, price);
}

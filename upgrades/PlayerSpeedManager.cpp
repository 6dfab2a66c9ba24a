/*
 * Holds two attributes, movement and attack speed, behind a single level and price. UpgradeRow
 * does the paying and counting through the references from Row(), then calls back here to raise
 * both speeds and to report them together to the current AttributeOwner.
 */
#include "upgrades/PlayerSpeedManager.h"

#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "upgrades/AttributeOwner.h"
#include "upgrades/UpgradeRow.h"

#include <string>

using namespace engine;

void PlayerSpeedManager::RegisterMethods(MethodTable& table) {
    table.Add("OnSpeedClick", &PlayerSpeedManager::OnSpeedClick);
}

void PlayerSpeedManager::Start() {
    UpgradeRow::Start(coinMngr);
    if (Button* b = btnPlus.get()) b->onClick.Subscribe(this, &PlayerSpeedManager::OnSpeedClick);
}

// Both speeds are stored before the row is shown; the texts carry only level and price, so neither
// speed appears in them.
void PlayerSpeedManager::SetSpeedData(int level, int price, float maxSpeed, float attackSpeed) {
    maxMovementSpeed = maxSpeed;
    maxAttackSpeed = attackSpeed;
    UpgradeRow::Set(Row(), level, price);
}

UpgradeRow::Fields PlayerSpeedManager::Row() {
    return {coinMngr, curSpeedLevel, coins, txtcurrentSpeed.get(), txtPrice.get()};
}

void PlayerSpeedManager::OnSpeedClick() {
    UpgradeRow::Buy(
        Row(),
        [this] {
            // Two separate draws, so one purchase may add 0.22 to movement and 0.29 to attack
            // speed.
            maxMovementSpeed += Random::Range(0.2f, 0.3f);
            maxAttackSpeed += Random::Range(0.2f, 0.3f);
        },
        [this](int level, int price) {
            if (AttributeOwner* attributes = AttributeOwner::Current())
                attributes->UpdateSpeedData(level, maxMovementSpeed, maxAttackSpeed, price);
        });
}

void PlayerSpeedManager::UpdateUI(int level, int price) {
    UpgradeRow::Show(Row(), level, price);
}

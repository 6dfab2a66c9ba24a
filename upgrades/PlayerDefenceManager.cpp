/*
 * Keeps the defence value itself and lends its level, price, wallet and texts to UpgradeRow, which
 * carries out the purchase. A click reaches OnDefenceClick, which hands over two callbacks: one
 * steps maxDefence, the other passes the result to the current AttributeOwner.
 */
#include "upgrades/PlayerDefenceManager.h"

#include "engine/runtime/Objects.h"
#include "upgrades/AttributeOwner.h"
#include "upgrades/UpgradeRow.h"

#include <string>

using namespace engine;

void PlayerDefenceManager::RegisterMethods(MethodTable& table) {
    table.Add("OnDefenceClick", &PlayerDefenceManager::OnDefenceClick);
}

void PlayerDefenceManager::Start() {
    UpgradeRow::Start(coinMngr);
    if (Button* b = btnPlus.get()) b->onClick.Subscribe(this, &PlayerDefenceManager::OnDefenceClick);
}

void PlayerDefenceManager::SetDefenceData(int level, int price, float defence) {
    maxDefence = defence;
    UpgradeRow::Set(Row(), level, price);
}

// Wallet, level and price go in as references, so UpgradeRow writes straight into this object's
// fields.
UpgradeRow::Fields PlayerDefenceManager::Row() {
    return {coinMngr, curDefenceLevel, coins, txtcurrentDefence.get(), txtPrice.get()};
}

void PlayerDefenceManager::OnDefenceClick() {
    UpgradeRow::Buy(
        Row(), [this] { maxDefence += 0.2f; },
        [this](int level, int price) {
            if (AttributeOwner* attributes = AttributeOwner::Current())
                attributes->UpdateDefenceData(level, maxDefence, price);
        });
}

void PlayerDefenceManager::UpdateUI(int level, int price) {
    UpgradeRow::Show(Row(), level, price);
}

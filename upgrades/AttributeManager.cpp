/*
 * Moves the upgrade values between the player record, the panel's labels and the four upgrade
 * rows. The first enable runs GetData, which fills the labels and hands each row its level, price
 * and value. After a purchase a row reaches this panel through AttributeOwner::Current(), and the
 * matching Update method refreshes the label and changes the record in memory. Save writes that
 * record, and disabling or destroying the panel calls it.
 */
#include "upgrades/AttributeManager.h"

#include "engine/platform/Format.h"
#include "engine/runtime/Objects.h"
#include "state/GlobalValue.h"
#include "state/PlayerDataManager.h"
#include "upgrades/PlayerAttackManager.h"
#include "upgrades/PlayerDefenceManager.h"
#include "upgrades/PlayerHealthManager.h"
#include "upgrades/PlayerSpeedManager.h"
#include "upgrades/UpgradeEffects.h"

#include <fmt/format.h>

using namespace engine;

std::string FormatTwoPlaces(float value) {
    return fmt::format("{:.2f}", double(value));
}

namespace {
// A label the layout leaves unset is skipped, so callers need no check of their own.
void Set(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->SetText(text);
}
// A share as a whole percentage: 0.092 -> "9 %"; a bonus with its sign: "+9 %".
std::string Percent(float share, bool bonus) {
    return (bonus ? "+" : "") + std::to_string(RoundToInt(share * 100.0f)) + " %";
}
// Null when the manager is gone or holds no record; callers then leave the record alone.
PlayerData* Data(const Ref<PlayerDataManager>& manager) {
    PlayerDataManager* m = manager.get();
    return m ? m->playerData.get() : nullptr;
}
} // namespace

void AttributeManager::Awake() {
    // The base class runs first, since it settles which instance is registered. Only that one
    // becomes the owner, so purchases do not go to a duplicate panel.
    Singleton<AttributeManager>::Awake();
    if (IsRegisteredInstance()) AttributeOwner::Register(this);
}

// The panel's first run is its first enable rather than its Start: a tab opened by a click opens
// in the frame's update, where Start would wait for the next frame, so the frame that first shows
// the panel would draw the layout's placeholder levels and prices.
void AttributeManager::OnEnable() {
    if (IsRegisteredInstance()) FirstRun();
}

void AttributeManager::FirstRun() {
    // Later enables stop here; from then on the Update methods keep the attribute labels current.
    if (ran_) return;
    ran_ = true;
    // The record was read once when the game started; it is not read again here.
    playerDataManager = FindObjectOfType<PlayerDataManager>();
    GetData();
}

void AttributeManager::OnDisable() {
    Save();
}

void AttributeManager::OnDestroy() {
    Save();
}

void AttributeManager::Save() {
    if (PlayerData* data = Data(playerDataManager)) data->SaveData();
}

void AttributeManager::GetData() {
    PlayerData* data = Data(playerDataManager);
    if (!data) return;
    const PlayerData::Player& p = data->player;
    Set(txtPlayerLevel, std::to_string(p.playerLevel));
    Set(txtTotalHuntedAnimals, std::to_string(GlobalValue::TotalKills()));
    Set(txtUserXP, std::to_string(p.currentXP) + "/" + std::to_string(p.requiredXP));
    Set(txtPlayerHealth, std::to_string(p.maxHealth));
    // The record keeps the raw speed and the label shows the share made from it: a share of 0.25
    // reads "+25 %".
    Set(txtMovementSpeed, Percent(UpgradeEffects::SpeedBonus(p.maxMovementSpeed, speedBonusCap), true));
    Set(txtDamage, std::to_string(p.maxDamage));
    Set(txtAttackSpeed, Percent(UpgradeEffects::SpeedBonus(p.maxAttackSpeed, attackSpeedBonusCap), true));
    Set(txtDefence, Percent(UpgradeEffects::DefenceShare(p.maxDefence, defenceCap), false));
    PlayerHealthManager::Instance()->SetHealthData(p.currHealthCount, p.coinAgainstHealth, p.maxHealth);
    PlayerDefenceManager::Instance()->SetDefenceData(p.currDefenceCount, p.coinAgainstDefence, p.maxDefence);
    // The attack row counts in float while the record holds whole damage; the row rounds when it
    // reports back.
    PlayerAttackManager::Instance()->SetAttackData(p.currAttackCount, p.coinAgainstAttack,
                                                   float(p.maxDamage));
    PlayerSpeedManager::Instance()->SetSpeedData(p.currSpeedCount, p.coinAgainstSpeed, p.maxMovementSpeed,
                                                 p.maxAttackSpeed);
}

void AttributeManager::UpdateHealthData(int level, int maxHealth, int price) {
    Set(txtPlayerHealth, std::to_string(maxHealth));
    // The label changes even without a record; the new values are written out only through Save.
    if (PlayerData* data = Data(playerDataManager)) {
        data->player.currHealthCount = level;
        data->player.maxHealth = maxHealth;
        data->player.coinAgainstHealth = price;
    }
}

void AttributeManager::UpdateDefenceData(int level, float maxDefence, int price) {
    Set(txtDefence, Percent(UpgradeEffects::DefenceShare(maxDefence, defenceCap), false));
    if (PlayerData* data = Data(playerDataManager)) {
        data->player.currDefenceCount = level;
        // The raw value is stored, not the share on the label, because GetData applies
        // DefenceShare itself when it fills the label.
        data->player.maxDefence = maxDefence;
        data->player.coinAgainstDefence = price;
    }
}

void AttributeManager::UpdateAttackData(int level, int maxAttack, int price) {
    Set(txtDamage, std::to_string(maxAttack));
    if (PlayerData* data = Data(playerDataManager)) {
        data->player.currAttackCount = level;
        data->player.maxDamage = maxAttack;
        data->player.coinAgainstAttack = price;
    }
}

// One speed purchase moves two values, so both labels and both record fields change together under
// a single level and price.
void AttributeManager::UpdateSpeedData(int level, float maxMovementSpeed, float maxAttackSpeed, int price) {
    Set(txtMovementSpeed, Percent(UpgradeEffects::SpeedBonus(maxMovementSpeed, speedBonusCap), true));
    Set(txtAttackSpeed, Percent(UpgradeEffects::SpeedBonus(maxAttackSpeed, attackSpeedBonusCap), true));
    if (PlayerData* data = Data(playerDataManager)) {
        data->player.currSpeedCount = level;
        data->player.maxMovementSpeed = maxMovementSpeed;
        data->player.maxAttackSpeed = maxAttackSpeed;
        data->player.coinAgainstSpeed = price;
    }
}

void AttributeManager::Dispose() {
    Destroy(gameObject());
}

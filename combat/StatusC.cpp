#include "combat/StatusC.h"

#include "combat/GlobalConditionC.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "levels/GamePlay.h"

#include <algorithm>
#include <string>

using namespace engine;

void StatusC::RegisterMethods(MethodTable& table) {
    table.Add("CalculateStatus", &StatusC::CalculateStatus);
    table.Add("gainEXP", &StatusC::gainEXP);
    table.Add("FallingDamage", &StatusC::FallingDamage);
    table.Add("Death", &StatusC::Death);
    table.Add("SaveData", &StatusC::SaveData);
    table.Add("AnimalDead", &StatusC::AnimalDead);
    table.Add("KillAllEnemy", &StatusC::KillAllEnemy);
    table.Add("DestroyAi", &StatusC::DestroyAi);
}

void StatusC::Start() {
    if (!characterName.empty()) gameObject()->name = characterName;
    CalculateStatus();
}

void StatusC::CalculateStatus() {
    addAtk = atk + buffAtk + weaponAtk;
    totalMaxHealth = maxHealth + addHP;
    addMatk = matk + buffMatk + weaponMatk;
    totalMaxMana = maxMana + addMP;
    if (health >= totalMaxHealth) health = totalMaxHealth;
    if (mana >= totalMaxMana) mana = totalMaxMana;
    totalResist.poisonResist = statusResist.poisonResist + eqResist.poisonResist;
    totalResist.silenceResist = statusResist.silenceResist + eqResist.silenceResist;
    totalResist.stunResist = statusResist.stunResist + eqResist.stunResist;
    totalResist.webResist = statusResist.webResist + eqResist.webResist;
}

std::string StatusC::OnDamage(int amount, int element) {
    return Hit(amount, element, def + addDef + buffDef);
}

std::string StatusC::OnMagicDamage(int amount, int element) {
    return Hit(amount, element, mdef + addMdef + buffMdef);
}

std::string StatusC::Hit(int amount, int element, int defence) {
    if (dead) return std::to_string(amount);
    if (dodge) return "Evaded";
    if (immortal) return "Invulnerable";
    if (block) return "Guard";
    if (hiddenStatus.autoGuard > 0 && Random::Range(0, 100) <= hiddenStatus.autoGuard) return "Guard";
    int d = amount - defence;
    // An element outside the table is taken at the normal rate rather than read out of bounds.
    int effective = 100;
    if (element >= 0 && size_t(element) < elementEffective.size()) {
        effective = elementEffective[size_t(element)].effective;
    } else {
        Debug::LogWarning("StatusC {}: no element {} in the table; the hit counts as normal",
                          gameObject()->name, element);
    }
    d = d * effective;
    d = d >= 100 ? d / 100 : 1;
    health -= d;
    if (health <= 0) {
        health = 0;
        SetEnabled(false);
        dead = true;
        Death();
    }
    return std::to_string(d);
}

void StatusC::Heal(int hp, int mp) {
    health = std::min(health + hp, totalMaxHealth);
    mana = std::min(mana + mp, totalMaxMana);
}

void StatusC::gainEXP(int gain) {
    exp += gain;
    if (exp >= maxExp) LevelUp(exp - maxExp);
}

void StatusC::LevelUp(int remainingEXP) {
    level += 1;
    exp = remainingEXP;
    maxHealth += 20;
    maxMana += 10;
    statusPoint += 5;
    skillPoint += 1;
    maxExp = maxExp * 125 / 100;
    CalculateStatus();
    health = totalMaxHealth;
    mana = totalMaxMana;
    gainEXP(0);
}

void StatusC::FallingDamage(int amount) {
    if (GlobalConditionC::freezeAll) return;
    if (dead) return;
    int d = maxHealth * amount / 100;
    Debug::Log("Falling {}", d);
    health -= d;
    if (health <= 0) {
        // A fatal fall ends the character as a fatal hit does.
        health = 0;
        SetEnabled(false);
        dead = true;
        Death();
    }
}

void StatusC::Death() {
    if (!sendMsgWhenDead.empty()) gameObject()->SendMessage(sendMsgWhenDead);
    if (CompareTag("Player")) SaveData();
    if (deathBody) {
        Instantiate(deathBody.get(), transform()->position(), transform()->rotation());
        gameObject()->SetActive(false);
    } else {
        Destroy(gameObject());
        Debug::Log("This Object didn't assign the Death Body");
    }
}

void StatusC::SaveData() {
    PlayerPrefs::SetInt("PreviousSave", 10);
    PlayerPrefs::SetString("TempName", characterName);
    PlayerPrefs::SetInt("TempID", characterId);
    PlayerPrefs::SetInt("TempPlayerLevel", level);
    PlayerPrefs::SetInt("TempPlayerATK", atk);
    PlayerPrefs::SetInt("TempPlayerDEF", def);
    PlayerPrefs::SetInt("TempPlayerMATK", matk);
    PlayerPrefs::SetInt("TempPlayerMDEF", mdef);
    PlayerPrefs::SetInt("TempPlayerEXP", exp);
    PlayerPrefs::SetInt("TempPlayerMaxEXP", maxExp);
    PlayerPrefs::SetInt("TempPlayerMaxHP", maxHealth);
    PlayerPrefs::SetInt("TempPlayerMaxMP", maxMana);
    PlayerPrefs::SetInt("TempPlayerSTP", statusPoint);
    PlayerPrefs::SetInt("TempPlayerSKP", skillPoint);
    // Inventory, equipment, quest and skill keys belong to the role-playing components; a character
    // without them has none to save.
    Debug::Log("Saved");
}

void StatusC::AnimalDead() {
    GamePlay* game = GamePlay::Registered();
    if (!game) {
        Debug::LogWarning("StatusC {}: a kill with no mission running", gameObject()->name);
        return;
    }
    game->CountKill();
    if (game->IsSurvival()) {
        game->Totalkills();
        StartCoroutine(DestroyAi());
    } else if (game->TargetReached()) {
        StartCoroutine(KillAllEnemy());
    }
}

Routine StatusC::DestroyAi() {
    co_await Wait(5.0f);
    Destroy(gameObject());
}

Routine StatusC::KillAllEnemy() {
    co_await Wait(1.0f);
    if (GamePlay* game = GamePlay::Registered()) game->MissionSuccess();
    Destroy(gameObject());
}

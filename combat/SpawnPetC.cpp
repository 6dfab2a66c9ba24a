/*
 * Replaces the companion of the character that fired this skill object. Start finds the caster
 * through the Bullet on the same object, ends the pet recorded in the caster's CharacterAttack,
 * then creates and records the new one. CalculateStatLv comes last, once currentLv holds the
 * caster's level.
 */
#include "combat/SpawnPetC.h"

#include "combat/StatusC.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/CompanionAI.h"

using namespace engine;

void SpawnPetC::Start() {
    auto* bullet = GetComponent<rpg::Bullet>();
    GameObject* shooter = bullet ? bullet->shooter.get() : nullptr;
    if (!shooter) {
        Debug::LogWarning("SpawnPetC {}: no caster to summon for", gameObject()->name);
        Destroy(gameObject());
        return;
    }
    auto* attack = shooter->GetComponent<rpg::CharacterAttack>();
    // The old companion has to be ended before attack->pet is overwritten, as that reference is
    // the way to reach it.
    if (attack && attack->pet) {
        if (auto* previous = attack->pet->GetComponent<StatusC>()) previous->Death();
    }
    if (petTemplate) {
        GameObject* pet =
            Instantiate(petTemplate.get(), transform()->position() + Vector3(0.0f, additionY, 0.0f),
                        shooter->transform()->rotation());
        if (auto* ai = pet->GetComponent<rpg::CompanionAI>()) ai->master = shooter->transform();
        if (attack) attack->pet = pet;
        if (autoSetLvStatus) {
            // A caster without a StatusC leaves currentLv at its preset value.
            if (auto* status = shooter->GetComponent<StatusC>()) currentLv = status->level;
            CalculateStatLv(pet);
        }
    }
    Destroy(gameObject());
}

void SpawnPetC::CalculateStatLv(GameObject* pet) {
    auto* status = pet ? pet->GetComponent<StatusC>() : nullptr;
    if (!status) return;
    if (maxLevel <= 1) {
        // The blend divides by maxLevel - 1: such a profile cannot be scaled.
        Debug::LogWarning("SpawnPetC {}: maxLevel {} must be at least 2; the companion keeps its own values",
                          gameObject()->name, maxLevel);
        return;
    }
    auto blend = [&](int low, int high) {
        // At level 50 of 100, a low of 100 and a high of 1000 give 100 * 50 / 99 = 50 and 1000 *
        // 49 / 99 = 494, so 544.
        min = low * (maxLevel - currentLv) / (maxLevel - 1);
        max = high * (currentLv - 1) / (maxLevel - 1);
        return min + max;
    };
    status->atk = blend(minStatus.atk, maxStatus.atk);
    status->def = blend(minStatus.def, maxStatus.def);
    status->matk = blend(minStatus.matk, maxStatus.matk);
    status->mdef = blend(minStatus.mdef, maxStatus.mdef);
    // Current and maximum are set together, so the companion starts with full health.
    status->maxHealth = status->health = blend(minStatus.maxHealth, maxStatus.maxHealth);
    status->maxMana = status->mana = blend(minStatus.maxMana, maxStatus.maxMana);
}

// CharacterAttack: how a character fights: a melee combo that lands in the melee zone in front of
// it, the guard, skills cast from the skill database (mana, cast time, delay, cool-down, from the
// character or at the mouse point), ailments its strikes inflict, and the companion slot. It holds
// still while its status is frozen and casts nothing while silenced. On the player (readInput) it
// takes Fire1 to strike, Fire2 to guard and the number keys for the skill shortcuts.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "packages/rpg/AtkType.h"
#include "packages/rpg/SkillSetting.h"

#include <string>
#include <vector>

namespace rpg {

class Combatant;
class MeleeZone;
class SkillDataC;

class CharacterAttack final : public engine::Behaviour {
    KES_COMPONENT(CharacterAttack, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The player's controls drive it; AI calls the operations instead.
    bool readInput = false;
    engine::Ref<MeleeZone> meleeZone;
    // Damage of each combo step, in percent of the attack; the combo restarts after `comboReset`.
    std::vector<int> comboDamage{100, 120, 160};
    // Seconds between strikes, from the start of a strike to its landing, and to the combo's reset.
    float attackSpeed = 0.45f;
    float strikeDelay = 0.15f;
    float comboReset = 1.2f;
    std::string attackTrigger = "Attack";
    // The ailment each strike inflicts (ticks for poison, seconds otherwise) and its chance in percent.
    Ailment inflict = Ailment::None;
    float inflictDuration = 3.0f;
    int inflictChance = 100;
    // Played while guarding (a legacy clip or an animator state); empty: the short default guard.
    std::string guardAnimation;
    // The companion slot: the character's current companion.
    engine::Ref<engine::GameObject> pet;
    // Skills by shortcut: indexes into the skill database (this object's when unset).
    engine::Ref<SkillDataC> skillDatabase;
    std::vector<int> skillShortcuts;
    // Where skills cast from the character appear; a point ahead of it when unset.
    engine::Ref<engine::Transform> attackPoint;
    // Layers the mouse ray looks for ground on, for skills cast at the mouse point.
    int groundMask = ~0;
    // Strikes and skills turn the character to the nearest opponent within this radius first
    // (0: they go where it faces).
    float aimRadius = 0.0f;

    void Awake() override;
    void Update() override;

    Combatant* status() const;
    // Starts the next strike of the combo; false while it may not (too soon, frozen, dead, casting).
    bool Attack();
    // Lands a strike of `percent` on everything in the melee zone now; returns how many were struck.
    int Strike(int percent);
    // Guards through the status's guard routine.
    void Guard();
    // Casts the skill of shortcut `shortcut`; false when it may not (silenced, frozen, cooling down,
    // short of mana, casting, no such skill).
    bool CastSkill(int shortcut);
    // The skill of a shortcut, or null.
    const SkillSetting* SkillAt(int shortcut) const;
    // Seconds until the shortcut's skill may be cast again.
    float CooldownLeft(int shortcut) const;
    bool isCasting() const { return casting_; }
    // The character may not walk now (frozen, or casting an immobile skill).
    bool HoldsStill() const;
    // The last character this one struck (what a companion joins in on).
    engine::GameObject* lastTarget() const { return lastTarget_.get(); }
    int comboStep() const { return combo_; }
    // Where a skill cast at the mouse point appears (ground under the pointer, else ahead).
    engine::Vector3 MousePoint() const;
    // Creates a skill's object with this character as its shooter; null without a template.
    engine::GameObject* SpawnSkill(engine::GameObject* skillTemplate, BSpawnType spawn);
    // Turns toward the nearest living opponent within aimRadius; returns it (or null).
    engine::GameObject* AimAtNearest();

private:
    engine::Routine StrikeLater(int percent);
    engine::Routine Cast(int shortcut);

    float nextAttack_ = 0.0f;
    float lastAttack_ = -100.0f;
    int combo_ = 0;
    bool casting_ = false;
    whileAtk castMode_ = whileAtk::WalkFree;
    std::vector<float> readyAt_;
    engine::Ref<engine::GameObject> lastTarget_;
};

} // namespace rpg

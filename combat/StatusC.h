// StatusC: the status of every fighting character (level, experience, attack and defence, health
// and mana, ailments, buffs, element table, resistances) and the one place where damage, healing,
// experience and death are settled. A hunted animal's kill report starts here too. Its timed
// conditions (ailments, buffs, guard) are routines of this component.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "packages/animal/Damageable.h"
#include "packages/rpg/AtkType.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/Resist.h"

#include <string>
#include <vector>

class StatusC final : public engine::Behaviour, public animal::Damageable, public rpg::Combatant {
    KES_COMPONENT(StatusC, engine::Behaviour)
public:
    // Damage taken from one element, in percent of the hit.
    struct elem {
        std::string elementName;
        int effective = 100;
    };
    // Percentage points taken off the chance that an ailment takes hold; 100 or more: immune.
    using Resist = rpg::Resist;
    struct HiddenStat {
        bool doubleJump = false;
        int drainTouch = 0;
        int autoGuard = 0; // chance out of 100 that a hit is guarded
        int mpReduce = 0;
    };
    enum class Elementala { Normal = 0, Fire = 1, Ice = 2, Earth = 3, Lightning = 4 };
    using AtkType = rpg::AtkType;

    static void RegisterMethods(engine::MethodTable& table);

    std::string characterName;
    int characterId = 0;
    int level = 1;
    int atk = 0;
    int def = 0;
    int matk = 0;
    int mdef = 0;
    int exp = 0;
    int maxExp = 100;
    int maxHealth = 100;
    int totalMaxHealth = 100;
    int health = 100;
    int maxMana = 100;
    int totalMaxMana = 100;
    int mana = 100;
    int statusPoint = 0;
    int skillPoint = 0;
    bool immortal = false;
    engine::Ref<engine::GameObject> mainModel;
    int addAtk = 0;
    int addDef = 0;
    int addMatk = 0;
    int addMdef = 0;
    int addHP = 0;
    int addMP = 0;
    engine::Ref<engine::GameObject> deathBody;
    std::string spawnPointName;
    int buffAtk = 0, buffDef = 0, buffMatk = 0, buffMdef = 0;
    int weaponAtk = 0, weaponMatk = 0;
    bool poison = false, silence = false, web = false, stun = false;
    bool freeze = false;
    bool dodge = false;
    bool brave = false, barrier = false, mbarrier = false, faith = false;
    bool block = false;
    engine::Ref<engine::GameObject> poisonEffect, silenceEffect, stunEffect, webbedUpEffect;
    // Shown (copied onto the character) each time it gains a level.
    engine::Ref<engine::GameObject> levelUpEffect;
    std::string stunAnimation, webbedUpAnimation;
    std::vector<elem> elementEffective{
        {"Normal", 100}, {"Fire", 100}, {"Ice", 100}, {"Earth", 100}, {"Lightning", 100}};
    Resist statusResist;
    Resist eqResist;
    Resist totalResist;
    HiddenStat hiddenStatus;
    bool useAnimator = false;
    std::string sendMsgWhenDead;
    bool canControl = true;

    bool isDead() const { return dead; }

    void Start() override;

    void CalculateStatus();
    std::string OnDamage(int amount, int element) override;
    std::string OnMagicDamage(int amount, int element) override;
    std::string TakeHit(int amount, int element) override { return OnDamage(amount, element); }
    void Heal(int hp, int mp) override;
    void gainEXP(int gain);
    void LevelUp(int remainingEXP);
    void FallingDamage(int amount) override;
    void Death() override;
    // Brings a fallen character back on its feet: alive and enabled, at full health and mana, free
    // of every ailment, buff and guard (their routines stopped with the object). Level, experience
    // and points stay as they were.
    void Revive();
    void SaveData();
    // Kill report of a hunted animal to the running mission.
    void AnimalDead();
    engine::Routine KillAllEnemy();
    engine::Routine DestroyAi();

    // Ailments: poison 0 (dur in ticks), silence 1, stun 2, web 3 (dur in seconds); ignored while
    // the player is held. Buffs: barrier 1, magic barrier 2, brave 3, faith 4.
    void ApplyAbnormalStat(int statId, float dur) override;
    void ApplyBuff(int statId, float dur, int amount) override;
    engine::Routine OnPoison(int hurtTime);
    engine::Routine OnSilence(float dur);
    engine::Routine OnStun(float dur);
    engine::Routine OnWebbedUp(float dur);
    engine::Routine OnBarrier(int amount, float dur);
    engine::Routine OnMagicBarrier(int amount, float dur);
    engine::Routine OnBrave(int amount, float dur);
    engine::Routine OnFaith(int amount, float dur);
    // Guards (every hit refused with "Guard") for the length of `anim`, or 0.75 s without one.
    engine::Routine GuardUp(std::string anim);
    void GuardBreak();
    // Whether an ailment takes hold against `resist` percentage points (draws 0..99, "<=").
    static bool AilmentTakesHold(int resist);

    // What the action-RPG components read.
    bool IsDead() const override { return dead; }
    bool IsFrozen() const override { return freeze; }
    bool IsSilenced() const override { return silence; }
    int CombatLevel() const override { return level; }
    int Health() const override { return health; }
    int MaxHealth() const override { return totalMaxHealth; }
    int Mana() const override { return mana; }
    void SetMana(int value) override { mana = value; }
    int AttackPower(rpg::AtkType type) const override {
        return type == rpg::AtkType::Magic ? addMatk : addAtk;
    }
    bool CanDoubleJump() const override { return hiddenStatus.doubleJump; }
    int ManaReduce() const override { return hiddenStatus.mpReduce; }
    engine::Behaviour* StatusBehaviour() override { return this; }

private:
    // Runs one buff: flag and amount set for `dur` seconds, then both cleared.
    engine::Routine RunBuff(bool StatusC::*flag, int StatusC::*field, int amount, float dur);
    // Stun and web share their steps: flag, freeze, effect, animation, wait, and back.
    engine::Routine Hold(bool StatusC::*flag, int resist, engine::Ref<engine::GameObject> effect,
                         bool templateRotation, std::string clip, std::string parameter, float dur);
    // The copy of an ailment's effect as a child of the character (none without a template).
    engine::GameObject* ShowEffect(engine::GameObject* effect, bool templateRotation);
    void SetModelBool(const std::string& parameter, bool value);
    // The shared hit rule; `defence` is the sum of the defence that applies to the hit's kind.
    std::string Hit(int amount, int element, int defence);
    bool dead = false;
};

// StatusC: the status of every fighting character (level, experience, attack and defence, health
// and mana, ailments, buffs, element table, resistances) and the one place where damage, healing,
// experience and death are settled. A hunted animal's kill report starts here too.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "packages/animal/Damageable.h"

#include <string>
#include <vector>

class StatusC final : public engine::Behaviour, public animal::Damageable {
    KES_COMPONENT(StatusC, engine::Behaviour)
public:
    // Damage taken from one element, in percent of the hit.
    struct elem {
        std::string elementName;
        int effective = 100;
    };
    // Percentage points taken off the chance that an ailment takes hold; 100 or more: immune.
    struct Resist {
        int poisonResist = 0;
        int silenceResist = 0;
        int webResist = 0;
        int stunResist = 0;
    };
    struct HiddenStat {
        bool doubleJump = false;
        int drainTouch = 0;
        int autoGuard = 0; // chance out of 100 that a hit is guarded
        int mpReduce = 0;
    };
    enum class Elementala { Normal = 0, Fire = 1, Ice = 2, Earth = 3, Lightning = 4 };
    enum class AtkType { Physic = 0, Magic = 1 };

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
    std::string OnDamage(int amount, int element);
    std::string OnMagicDamage(int amount, int element);
    std::string TakeHit(int amount, int element) override { return OnDamage(amount, element); }
    void Heal(int hp, int mp);
    void gainEXP(int gain);
    void LevelUp(int remainingEXP);
    void FallingDamage(int amount);
    void Death();
    void SaveData();
    // Kill report of a hunted animal to the running mission.
    void AnimalDead();
    engine::Routine KillAllEnemy();
    engine::Routine DestroyAi();

private:
    // The shared hit rule; `defence` is the sum of the defence that applies to the hit's kind.
    std::string Hit(int amount, int element, int defence);
    bool dead = false;
};

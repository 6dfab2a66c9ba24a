// Combatant: what the package's bullets, attacks, AI and controllers need of a fighting
// character's status. The game's status component implements it; the package never needs its type.
#pragma once

#include "packages/rpg/AtkType.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Behaviour;
} // namespace engine

namespace rpg {

class Combatant {
public:
    virtual ~Combatant() = default;

    // Hits: the text to show ("Evaded", "Guard", a number...).
    virtual std::string OnDamage(int amount, int element) = 0;
    virtual std::string OnMagicDamage(int amount, int element) = 0;
    // Ailments (poison 0, silence 1, stun 2, web 3) and timed buffs.
    virtual void ApplyAbnormalStat(int statId, float dur) = 0;
    virtual void ApplyBuff(int statId, float dur, int amount) = 0;
    virtual void Heal(int hp, int mp) = 0;
    // Damage in percent of the maximum health (landing from a fall).
    virtual void FallingDamage(int amount) = 0;
    virtual void Death() = 0;

    virtual bool IsDead() const = 0;
    // While frozen (stunned, webbed) the character neither moves nor attacks.
    virtual bool IsFrozen() const = 0;
    // While silenced it casts no skill.
    virtual bool IsSilenced() const = 0;
    virtual int CombatLevel() const = 0;
    virtual int Health() const = 0;
    virtual int MaxHealth() const = 0;
    virtual int Mana() const = 0;
    virtual void SetMana(int mana) = 0;
    // The computed attack of the kind (buffs and weapon included).
    virtual int AttackPower(AtkType type) const = 0;
    virtual bool CanDoubleJump() const = 0;
    // Percent taken off every skill's mana cost.
    virtual int ManaReduce() const = 0;

    // The behaviour that carries the status (routines by name run on it).
    virtual engine::Behaviour* StatusBehaviour() = 0;

    // Applies a hit of the attack's kind.
    std::string Hit(AtkType type, int amount, int element) {
        return type == AtkType::Magic ? OnMagicDamage(amount, element) : OnDamage(amount, element);
    }

    // The enabled combatant on `object` or on its nearest ancestor that has one; null otherwise.
    static Combatant* Of(const engine::GameObject* object);
};

} // namespace rpg

// PlayerHealth: the player's health as the creatures see it. Creatures strike it; it reports each
// change, each strike and the death through its events, and tells the player's controller.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace creature {

class PlayerHealth final : public engine::Behaviour {
    KES_COMPONENT(PlayerHealth, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The health the player starts with (set before the first frame).
    int maxHealth = 100;
    int currentHealth = 100;
    int startingHealth = 100;
    // Share of every strike taken off (armour); the fractions left over add up across strikes.
    float damageReduction = 0.0f;

    // Current and starting health after every change.
    engine::Event<int, int> onHealthChanged;
    engine::Event<int> onDamaged;
    engine::Event<> onDeath;

    PlayerHealth() = default;
    // A copy starts with no subscribers of its own.
    PlayerHealth(const PlayerHealth& other)
        : Behaviour(other), maxHealth(other.maxHealth), currentHealth(other.currentHealth),
          startingHealth(other.startingHealth), damageReduction(other.damageReduction) {}

    void Start() override;
    void TakeDamage(int amount);
    bool isDead() const { return currentHealth <= 0; }

private:
    float carry_ = 0.0f;
};

} // namespace creature

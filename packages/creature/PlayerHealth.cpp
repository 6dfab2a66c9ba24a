/*
 * Takes strikes off the player's health and reports them in a fixed order: health change, damage,
 * the "OnStruck" message, then death.
 */
#include "packages/creature/PlayerHealth.h"

#include "engine/core/GameObject.h"

namespace creature {

void PlayerHealth::RegisterMethods(engine::MethodTable& table) {
    table.Add("TakeDamage", &PlayerHealth::TakeDamage);
}

void PlayerHealth::Start() {
    // Replaces any currentHealth set earlier, so a different starting value has to go into
    // maxHealth.
    currentHealth = startingHealth = maxHealth;
}

void PlayerHealth::TakeDamage(int amount) {
    // The fallen take no more strikes: a second death would run the failure flow again.
    if (isDead()) return;
    if (damageReduction > 0.0f && amount > 0) {
        // With a reduction of 0.25, strikes of 3 leave 2.25 each: they take 2, 2, 2, then 3 as the
        // carried quarters fill up. The small addition below stops rounding from losing a whole
        // point.
        const float taken = float(amount) * (1.0f - damageReduction) + carry_;
        amount = int(taken + 1e-4f);
        carry_ = taken - float(amount);
    }
    currentHealth -= amount;
    onHealthChanged.Invoke(currentHealth, startingHealth);
    onDamaged.Invoke(amount);
    gameObject()->SendMessage("OnStruck", amount);
    if (currentHealth > 0) return;
    currentHealth = 0;
    onHealthChanged.Invoke(0, startingHealth);
    onDeath.Invoke();
}

} // namespace creature

// RingScript: the player's health during a mission, the HUD's damage flash, the report of the
// player's death, and the effects and sounds of the fire attack.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class RingScript final : public engine::Behaviour {
    KES_COMPONENT(RingScript, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    static inline engine::Ref<RingScript> ins;

    int health = 100;
    int StartingHealth = 0;
    // Share of every strike that the player's defence takes off; the fractions left over add up
    // across strikes, so 30 strikes of 3 at 0.1 take 81.
    float defence = 0.0f;
    engine::Ref<engine::GameObject> FireAttack;
    engine::Ref<engine::GameObject> FireBall;
    engine::Ref<engine::GameObject> Fireworks;

    void Awake() override;
    void Start() override;

    void DamagePlayer(int DamageAmount);
    void PlayerDeath();
    void StartFire();
    void Blast();
    void EndFire();

    engine::Routine HideDamageImage();
    engine::Routine EndFireLater();

private:
    float carry_ = 0.0f;
};

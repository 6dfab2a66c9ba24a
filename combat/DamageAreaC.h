// DamageAreaC: a zone (thorns, fire, spikes) that hurts the player once each time it enters.
#pragma once

#include "engine/core/Behaviour.h"

class DamageAreaC final : public engine::Behaviour {
    KES_COMPONENT(DamageAreaC, engine::Behaviour)
public:
    int damage = 50;

    void OnTriggerEnter(engine::Collider* other) override;
};

// ExpPickup: a glowing orb: the player touching it wakes its reward (an experience gain) and the orb
// is gone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace content {

class ExpPickup final : public engine::Behaviour {
    KES_COMPONENT(ExpPickup, engine::Behaviour)
public:
    // An inactive object carrying GainEXPC, woken at the orb's place.
    engine::Ref<engine::GameObject> reward;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    bool taken_ = false;
};

} // namespace content

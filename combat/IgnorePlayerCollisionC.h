// IgnorePlayerCollisionC: lets its object pass through the player, from 0.2 s after it first runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class IgnorePlayerCollisionC final : public engine::Behaviour {
    KES_COMPONENT(IgnorePlayerCollisionC, engine::Behaviour)
public:
    void Start() override;

private:
    engine::Routine IgnoreLater();
};

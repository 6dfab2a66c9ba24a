// FallenBody: a killed animal's body lies where it fell, clear of the hunter that brought it down:
// on its first frame it slides out to `clearance` from the player along the line between them,
// down onto the ground, so it never hangs off the hunter's muzzle.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class FallenBody final : public engine::Behaviour {
    KES_COMPONENT(FallenBody, engine::Behaviour)
public:
    std::string playerTag = "Player";
    float clearance = 2.8f;

    void Start() override;
};

// AutoSetRotation: sets its object's world rotation once, on the first frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class AutoSetRotation final : public engine::Behaviour {
    KES_COMPONENT(AutoSetRotation, engine::Behaviour)
public:
    // Euler angles in degrees.
    engine::Vector3 rotationSet{0.0f};

    void Start() override;
};

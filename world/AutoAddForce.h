// AutoAddForce: gives a rigid body one push along a direction of its own object on the first frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

class AutoAddForce final : public engine::Behaviour {
    KES_COMPONENT(AutoAddForce, engine::Behaviour)
public:
    float force = 3500.0f;
    // The body pushed; the object's own when unset.
    engine::Ref<engine::Rigidbody> target;
    // In the object's own space.
    engine::Vector3 direction{0.0f, 0.0f, -1.0f};

    void Start() override;
};

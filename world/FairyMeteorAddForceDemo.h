// FairyMeteorAddForceDemo: throws its rigid body along a world direction once, on the first frame
// (a falling meteor).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

class FairyMeteorAddForceDemo final : public engine::Behaviour {
    KES_COMPONENT(FairyMeteorAddForceDemo, engine::Behaviour)
public:
    int strength = 0;
    // World space.
    engine::Vector3 direction{0.0f};
    engine::Ref<engine::Rigidbody> rgbd;

    void Awake() override;
    void Start() override;
};

// MoveImage: slides a UI element towards an anchored position and eases its size towards a
// target, each at a fixed rate (a sliding panel or a growing badge).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class MoveImage final : public engine::Behaviour {
    KES_COMPONENT(MoveImage, engine::Behaviour)
public:
    bool onMoving = false;
    bool onScaling = false;
    // Anchored UI position; z takes part in the step's length.
    engine::Vector3 destinationPosition{0.0f};
    engine::Vector2 size{100.0f, 100.0f};
    // UI units per second.
    float speed = 5.0f;
    float scalingSpeed = 5.0f;

    void Update() override;
};

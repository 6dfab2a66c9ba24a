// RotateObjectC: turns its object steadily about its own axes.
#pragma once

#include "engine/core/Behaviour.h"

class RotateObjectC final : public engine::Behaviour {
    KES_COMPONENT(RotateObjectC, engine::Behaviour)
public:
    // Degrees per second about the object's own x, y and z.
    float rotateX = 0.0f;
    float rotateY = 5.0f;
    float rotateZ = 0.0f;

    void Update() override;
};

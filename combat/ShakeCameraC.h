// ShakeCameraC: shakes the main camera's follow camera once, when it first runs (hits, blasts).
#pragma once

#include "engine/core/Behaviour.h"

class ShakeCameraC final : public engine::Behaviour {
    KES_COMPONENT(ShakeCameraC, engine::Behaviour)
public:
    float shakeValue = 0.3f;
    float shakeDuration = 0.3f;

    void Start() override;
};

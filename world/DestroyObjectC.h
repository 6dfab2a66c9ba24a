// DestroyObjectC: removes its object a fixed time after its first frame (short-lived effects).
#pragma once

#include "engine/core/Behaviour.h"

class DestroyObjectC final : public engine::Behaviour {
    KES_COMPONENT(DestroyObjectC, engine::Behaviour)
public:
    float duration = 1.5f;

    void Start() override;
};

// UpDownObjectC: moves its object back and forth in its own space, reversing every `duration`
// seconds (a floating, bobbing object).
#pragma once

#include "engine/core/Behaviour.h"

class UpDownObjectC final : public engine::Behaviour {
    KES_COMPONENT(UpDownObjectC, engine::Behaviour)
public:
    float moveX = 0.0f;
    float moveY = 5.0f;
    float moveZ = 0.0f;
    float duration = 1.0f;

    void Update() override;
    float elapsed() const { return wait; }

private:
    float wait = 0.0f;
};

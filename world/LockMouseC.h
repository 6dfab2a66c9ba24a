// LockMouseC: locks and hides the cursor when its scene starts.
#pragma once

#include "engine/core/Behaviour.h"

class LockMouseC final : public engine::Behaviour {
    KES_COMPONENT(LockMouseC, engine::Behaviour)
public:
    void Start() override;
};

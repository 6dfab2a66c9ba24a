// Test: Space drops a copy of a template at a random spot near the origin, gone 5 s later (a
// spawning check left in the world scenes).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Test final : public engine::Behaviour {
    KES_COMPONENT(Test, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> testObject;

    void Update() override;
};

// SandboxWanderer: keeps a sandbox animal strolling around where it started on the navmesh, and
// tells its animator whether it is moving.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace content {

class SandboxWanderer final : public engine::Behaviour {
    KES_COMPONENT(SandboxWanderer, engine::Behaviour)
public:
    float range = 30.0f;
    float minPause = 1.0f;
    float maxPause = 4.0f;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 home_{0.0f};
    float waitLeft_ = 0.0f;
};

} // namespace content

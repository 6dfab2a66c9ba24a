// SandboxRayScanner: sweeps a ray around its post and shows it: a beam up to what it hits and a
// marker at the hit point.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace content {

class SandboxRayScanner final : public engine::Behaviour {
    KES_COMPONENT(SandboxRayScanner, engine::Behaviour)
public:
    float degreesPerSecond = 45.0f;
    float range = 60.0f;
    // Downward tilt of the ray, degrees.
    float tilt = 8.0f;
    engine::Ref<engine::Transform> beam;
    engine::Ref<engine::Transform> marker;
    // What the last ray hit ("" for nothing), for dumps and tests.
    std::string lastHit;

    void Update() override;

private:
    float angle_ = 0.0f;
};

} // namespace content

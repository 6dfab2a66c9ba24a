// SandboxTriggerZone: a visible trigger volume that lights up while something is inside and counts
// the entries.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace content {

class SandboxTriggerZone final : public engine::Behaviour {
    KES_COMPONENT(SandboxTriggerZone, engine::Behaviour)
public:
    glm::vec4 idleColor{0.25f, 0.45f, 0.9f, 1.0f};
    glm::vec4 occupiedColor{1.0f, 0.55f, 0.15f, 1.0f};
    int entries = 0;
    int inside = 0;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    void Paint();
};

} // namespace content

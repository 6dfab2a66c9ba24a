// RunDust: dust kicked up at an animal's feet while it runs. Watches how fast its object moves
// over the ground and lets its dust emitter (by distance) puff only above a running pace.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

#include <glm/glm.hpp>

namespace content {

class RunDust final : public engine::Behaviour {
    KES_COMPONENT(RunDust, engine::Behaviour)
public:
    engine::Ref<engine::ParticleSystem> dust;
    // Metres per second over the ground from which the feet raise dust.
    float runningSpeed = 3.5f;
    // Puffs per metre at a run.
    float puffsPerMetre = 1.6f;

    void Update() override;

    // Puts a dust emitter at the feet of `animal` and this behaviour on it.
    static RunDust* Attach(engine::GameObject* animal, float feetSpread = 0.3f);

private:
    glm::vec3 last_{0.0f};
    bool haveLast_ = false;
    float pace_ = 0.0f;
};

} // namespace content

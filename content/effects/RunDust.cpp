/*
 * Turns the ground distance its object covers between frames into a smoothed pace, and sets the
 * emitter's per-metre rate from it each frame. Attach makes the emitter first, then the behaviour
 * that drives it.
 */
#include "content/effects/RunDust.h"

#include "content/effects/ParticleEffects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

#include <algorithm>

using namespace engine;

namespace content {

void RunDust::Update() {
    const float dt = Time::deltaTime();
    const glm::vec3 here = transform()->position();
    // The first update has no earlier position to measure from, and a dt of zero would divide by
    // zero, so both leave the pace as it was.
    if (dt > 0.0f && haveLast_) {
        const glm::vec2 step(here.x - last_.x, here.z - last_.z);
        // Smoothed over a few frames, so one uneven step does not start or stop the dust.
        pace_ += (glm::length(step) / dt - pace_) * std::min(1.0f, dt * 8.0f);
    }
    last_ = here;
    haveLast_ = true;
    if (ParticleSystem* p = dust.get())
        p->settings.ratePerMetre = pace_ >= runningSpeed ? puffsPerMetre : 0.0f;
}

RunDust* RunDust::Attach(GameObject* animal, float feetSpread) {
    ParticleSettings settings = effects::RunDust();
    settings.shapeRadius = feetSpread;
    ParticleSystem* emitter =
        effects::AddEmitter(animal->transform(), "RunDust", settings, {0.0f, 0.05f, -0.3f});
    emitter->gameObject()->SetLayer(animal->layer());
    auto* runDust = animal->AddComponent<RunDust>();
    runDust->dust = emitter;
    return runDust;
}

} // namespace content

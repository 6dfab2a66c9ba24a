/*
 * Records the local position and scale at Start, then derives both afresh from the age each frame,
 * so errors do not build up; only the spin is added step by step.
 */
#include "content/arena/EffectMotion.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"

#include <cmath>

using namespace engine;

namespace content {

void EffectMotion::Start() {
    startLocal_ = transform()->localPosition();
    baseScale_ = transform()->localScale();
    if (lifetime > 0.0f) Destroy(gameObject(), lifetime);
}

void EffectMotion::Update() {
    const float dt = Time::deltaTime();
    age_ += dt;
    float t = age_;
    // Only the rise wraps: with loopAfter 0.7, an age of 1.5 gives t = 0.1. Bob, pulse and growth
    // keep using the full age.
    if (loopAfter > 0.0f) t = std::fmod(age_, loopAfter);
    if (spin != 0.0f) transform()->Rotate(Vector3(0.0f, spin * dt, 0.0f));
    if (rise != 0.0f || bob != 0.0f)
        transform()->SetLocalPosition(startLocal_ +
                                      Vector3(0.0f, rise * t + bob * std::sin(age_ * bobRate), 0.0f));
    float k = 1.0f + growth * age_;
    if (pulse != 0.0f) k *= 1.0f + pulse * std::sin(age_ * pulseRate);
    if (growth != 0.0f || pulse != 0.0f) transform()->SetLocalScale(baseScale_ * k);
}

} // namespace content

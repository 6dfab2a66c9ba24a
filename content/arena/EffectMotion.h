// EffectMotion: how a procedural effect moves while it lives: it spins, bobs, pulses or grows, and
// may remove itself after a while. Effects are plain meshes; this makes them read as alive.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace content {

class EffectMotion final : public engine::Behaviour {
    KES_COMPONENT(EffectMotion, engine::Behaviour)
public:
    // Degrees per second about the object's own up axis.
    float spin = 0.0f;
    // World units per second upwards (bubbles), and a bob of this height at `bobRate` per second.
    float rise = 0.0f;
    float bob = 0.0f;
    float bobRate = 2.0f;
    // Scale multiplied by 1 + pulse * sin(time * pulseRate); grows by `growth` per second.
    float pulse = 0.0f;
    float pulseRate = 6.0f;
    float growth = 0.0f;
    // Removes the object after this many seconds (0: it lives until something else removes it).
    float lifetime = 0.0f;
    // Rises back to its start after this many seconds (bubbles that loop).
    float loopAfter = 0.0f;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 startLocal_{0.0f};
    engine::Vector3 baseScale_{1.0f};
    float age_ = 0.0f;
};

} // namespace content

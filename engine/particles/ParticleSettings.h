// ParticleSettings: what an emitter makes, as plain data: how many particles and when (rate,
// rate per metre moved, bursts), how they start (lifetime, speed, direction and spread, shape),
// how they move (gravity, drag, spin) and how they look over their life (size and colour curves,
// sprite, blending). Content fills these in; ParticleSystem runs them.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// The cells of the particle atlas (see ParticleAtlas).
enum class ParticleSprite : uint8_t { SoftDot, Flame, Spark, Smoke, Star, Bubble, Leaf, Swirl, Count };

// Alpha blends over what is behind and is drawn far to near; additive brightens what is behind
// and needs no order (fire, sparks, glows).
enum class ParticleBlend : uint8_t { Alpha, Additive };

// Where new particles start, around the emitter: at its centre, anywhere inside a sphere, on a
// horizontal ring, or on a horizontal disc.
enum class EmitterShape : uint8_t { Point, Sphere, Ring, Disc };

// `count` particles at `time` seconds into each cycle of the emitter.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

// A value at the start of a particle's life, at `midAt` of it, and at its end; linear between.
template <class T> struct LifeCurve {
    T start{};
    T mid{};
    T end{};
    float midAt = 0.5f;

    T Evaluate(float t) const {
        if (t <= midAt) return midAt > 0.0f ? start + (mid - start) * (t / midAt) : mid;
        return midAt < 1.0f ? mid + (end - mid) * ((t - midAt) / (1.0f - midAt)) : mid;
    }
    static LifeCurve Constant(T v) { return {v, v, v, 0.5f}; }
    static LifeCurve Of(T a, T b, T c, float midAt = 0.5f) { return {a, b, c, midAt}; }
};

struct ParticleSettings {
    // The pool's size: particles beyond it are not emitted.
    int maxParticles = 64;
    // One cycle of the emitter, in seconds; bursts are timed within it. A looping emitter starts
    // the next cycle, another stops emitting after one.
    float duration = 1.0f;
    bool looping = true;
    // Particles per second, and per metre the emitter moves (a trail behind a runner).
    float rate = 10.0f;
    float ratePerMetre = 0.0f;
    std::vector<ParticleBurst> bursts;

    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 1.0f;
    // The start direction in the emitter's space, and the half-angle of the cone around it in
    // degrees (180: every direction).
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spread = 20.0f;
    EmitterShape shape = EmitterShape::Point;
    float shapeRadius = 0.0f;
    // Where the shape sits, in the emitter's space.
    glm::vec3 offset{0.0f};
    // Metres per second away from the shape's centre (negative: towards it), added to the start
    // velocity: a burst that opens out from a ring, motes drawn into a portal.
    float radialSpeed = 0.0f;
    // The share of the emitter's own velocity that new particles take with them.
    float inheritVelocity = 0.0f;

    // Metres per second squared, in the world.
    glm::vec3 gravity{0.0f};
    // The share of speed lost per second.
    float drag = 0.0f;
    // Degrees per second, chosen per particle; the start angle is random.
    float spinMin = 0.0f, spinMax = 0.0f;
    // Off: every particle starts upright (flames rise tip up).
    bool randomRotation = true;

    // Size in metres (scaled per particle by a random factor in [1 - sizeJitter, 1]) and colour
    // (straight alpha) over the particle's life.
    LifeCurve<float> size = LifeCurve<float>::Constant(0.2f);
    float sizeJitter = 0.0f;
    LifeCurve<glm::vec4> color = LifeCurve<glm::vec4>::Constant(glm::vec4(1.0f));
    // Sparks and embers stretch along their motion on the screen: the quad grows by this many
    // seconds of travel.
    float stretch = 0.0f;

    ParticleSprite sprite = ParticleSprite::SoftDot;
    ParticleBlend blend = ParticleBlend::Alpha;
    // Fades the particle out where it comes close to the camera instead of filling the screen.
    bool soft = true;
    // Particles live in the world (they stay behind when the emitter moves) or move with it.
    bool worldSpace = true;
};

} // namespace engine

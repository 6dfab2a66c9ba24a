/*
 * Update() hands the frame's time to Simulate(), which ages and moves the pool, works out how many
 * particles are due, places them through EmitAt(), refits the bounds and finally runs the stop
 * action. Play() resets the cycle and the carried fractions that Simulate() builds on, while
 * Emit() goes straight to EmitAt() and leaves them alone. Constructors and the destructor maintain
 * a shared registry, which all() exposes. Random choices advance the emitter's own random_, so
 * adding or reordering draws changes how an effect looks from run to run of the code.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A function-local static is built on first use, so an emitter constructed during static
// initialisation still finds the list ready.
std::vector<ParticleSystem*>& registry() {
    static std::vector<ParticleSystem*> r;
    return r;
}

// Each emitter draws from a generator of its own, seeded in the order emitters are made, so
// effects never take numbers from the game's seeded generator (which would change its results)
// and a run is still the same every time.
uint32_t NextSeed() {
    static uint32_t counter = 0;
    uint32_t x = ++counter * 0x9E3779B9u;
    x ^= x >> 16;
    // Zero must be avoided: xorshift would return zero forever.
    return x ? x : 1u;
}

// A unit vector within `spreadDegrees` of `axis`, uniform over that cap of the sphere.
glm::vec3 InCone(glm::vec3 axis, float spreadDegrees, float u, float v) {
    const float len = glm::length(axis);
    // A zero direction falls back to straight up instead of dividing by zero.
    axis = len > 1e-6f ? axis / len : glm::vec3(0, 1, 0);
    const float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
    // Equal steps of the cosine cover equal areas of a sphere, which makes the spread uniform. At
    // 180 degrees cosMax is -1, so u = 0.5 gives 0, the equator.
    const float cosT = 1.0f - u * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = v * 6.2831853f;
    // A helper almost parallel to the axis would make the cross product vanish and normalize()
    // fail, so steep axes use x instead.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 b1 = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 b2 = glm::cross(axis, b1);
    return axis * cosT + (b1 * std::cos(phi) + b2 * std::sin(phi)) * sinT;
}

} // namespace

ParticleSystem::ParticleSystem() : random_(NextSeed()) {
    registry().push_back(this);
}

// The copy registers itself and takes a fresh seed, so it does not repeat the original's
// particles; its pool and playback state start at their defaults.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), settings(other.settings), playOnEnable(other.playOnEnable),
      stopAction(other.stopAction), random_(NextSeed()) {
    registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
    return registry();
}

int ParticleSystem::LiveParticleCount() {
    int n = 0;
    for (const ParticleSystem* s : registry())
        if (s->isVisible()) n += s->particleCount();
    return n;
}

bool ParticleSystem::isVisible() const {
    GameObject* go = gameObject();
    return pool_.size() > 0 && enabled() && go && go->activeInHierarchy() && go->scene() &&
           go->scene()->isRuntime() && !isBeingDestroyed();
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    Clear();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    pool_.Reserve(std::max(0, settings.maxParticles));
    emitting_ = true;
    // Arms the stop action, which Emit() alone does not do.
    played_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    distanceCarry_ = 0.0f;
    // Forgets the last position, so an emitter moved between plays does not lay a trail across the
    // gap.
    havePosition_ = false;
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    pool_.Clear();
    boundsRadius_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
    pool_.Reserve(std::max(0, settings.maxParticles));
    const glm::vec3 at = transform() ? transform()->position() : glm::vec3(0.0f);
    // Equal end points and zero velocity mean there is no path to spread over and no motion to
    // inherit.
    EmitAt(count, at, at, glm::vec3(0.0f));
    UpdateBounds();
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and plenty for the look of an effect.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(random_ >> 8) * (1.0f / 16777216.0f);
}

glm::mat4 ParticleSystem::particleToWorld() const {
    if (settings.worldSpace || !transform()) return glm::mat4(1.0f);
    const Transform* t = transform();
    // The transform's scale is left out, so distances in emitter space equal those in the world.
    return glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

void ParticleSystem::EmitAt(int count, glm::vec3 from, glm::vec3 to, glm::vec3 emitterVelocity) {
    const ParticleSettings& s = settings;
    const Transform* t = transform();
    const glm::quat rotation = t ? t->rotation() : glm::quat(1, 0, 0, 0);
    pool_.Reserve(s.maxParticles);
    for (int k = 0; k < count; ++k) {
        // The settings' cap holds even when an earlier, larger cap sized the pool.
        if (pool_.size() >= s.maxParticles) return;
        const int i = pool_.Spawn();
        if (i < 0) return;
        // Spread over the path the emitter took this step, so a fast runner leaves a line, not clumps.
        const float along = count > 1 ? (float(k) + 0.5f) / float(count) : 1.0f;
        glm::vec3 local = s.offset;
        switch (s.shape) {
        case EmitterShape::Point:
            break;
        case EmitterShape::Sphere:
            // Volume grows with the cube of the radius, so the cube root keeps the sphere from
            // crowding at its centre: 0.125 gives half the radius.
            local +=
                InCone({0, 1, 0}, 180.0f, Random01(), Random01()) * s.shapeRadius * std::cbrt(Random01());
            break;
        case EmitterShape::Ring:
        case EmitterShape::Disc: {
            const float a = Random01() * 6.2831853f;
            // Area grows with the square of the radius, hence the square root for a disc: 0.25
            // gives half the radius.
            const float r =
                s.shape == EmitterShape::Ring ? s.shapeRadius : s.shapeRadius * std::sqrt(Random01());
            local += glm::vec3(std::cos(a) * r, 0.0f, std::sin(a) * r);
            break;
        }
        }
        const glm::vec3 fromCentre = local - s.offset;
        const float reach = glm::length(fromCentre);
        // A particle at the exact centre has no outward direction and gets no radial speed; with
        // the Point shape that is each of them.
        const glm::vec3 radial = reach > 1e-5f ? fromCentre * (s.radialSpeed / reach) : glm::vec3(0.0f);
        const glm::vec3 direction = InCone(s.direction, s.spread, Random01(), Random01());
        const float speed = RandomRange(s.speedMin, s.speedMax);
        const size_t u = size_t(i);
        // World-space particles take the emitter's place and rotation once, here. The others stay
        // in its space and get both from particleToWorld() when drawn.
        if (s.worldSpace) {
            pool_.position[u] = from + (to - from) * along + rotation * local;
            pool_.velocity[u] = rotation * (direction * speed + radial) + emitterVelocity * s.inheritVelocity;
        } else {
            pool_.position[u] = local;
            pool_.velocity[u] = direction * speed + radial;
        }
        pool_.age[u] = 0.0f;
        pool_.lifetime[u] = std::max(1e-3f, RandomRange(s.lifetimeMin, s.lifetimeMax));
        pool_.scale[u] = 1.0f - s.sizeJitter * Random01();
        pool_.rotation[u] = s.randomRotation ? Random01() * 6.2831853f : 0.0f;
        pool_.spin[u] = glm::radians(RandomRange(s.spinMin, s.spinMax));
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const ParticleSettings& s = settings;

    // Age and move the live particles; the dead leave the pool.
    const glm::vec3 gravityStep = s.gravity * dt;
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The floor at zero stops a long step from
    // reversing the motion.
    const float keep = std::max(0.0f, 1.0f - s.drag * dt);
    for (int i = 0; i < pool_.size();) {
        const size_t u = size_t(i);
        pool_.age[u] += dt;
        if (pool_.age[u] >= pool_.lifetime[u]) {
            // Kill() puts a particle not yet stepped into slot i, so i must not advance.
            pool_.Kill(i);
            continue;
        }
        // Velocity is updated first and the position then uses the new value; swapping the two
        // would change every path.
        pool_.velocity[u] = (pool_.velocity[u] + gravityStep) * keep;
        pool_.position[u] += pool_.velocity[u] * dt;
        pool_.rotation[u] += pool_.spin[u] * dt;
        ++i;
    }

    if (emitting_) {
        const glm::vec3 here = transform() ? transform()->position() : glm::vec3(0.0f);
        const glm::vec3 from = havePosition_ ? lastPosition_ : here;
        const glm::vec3 emitterVelocity = (here - from) / dt;
        int count = 0;
        rateCarry_ += std::max(0.0f, s.rate) * dt;
        distanceCarry_ += std::max(0.0f, s.ratePerMetre) * glm::distance(from, here);
        // Whole particles are emitted and fractions carried over. At rate 10 and 0.016 s steps the
        // carry reaches 1.12 on the seventh step, which emits one and keeps 0.12.
        count += int(rateCarry_) + int(distanceCarry_);
        rateCarry_ -= std::floor(rateCarry_);
        distanceCarry_ -= std::floor(distanceCarry_);
        // Bursts due in [t0, t1), across the ends of cycles.
        const float duration = std::max(1e-3f, s.duration);
        float t0 = cycleTime_, t1 = cycleTime_ + dt;
        // Each pass covers the part of the step inside one cycle. With duration 1, time 0.9 and a
        // step of 0.3, it checks [0.9, 1), then [0, 0.2), and leaves cycleTime_ at 0.2.
        while (true) {
            const float end = std::min(t1, duration);
            for (const ParticleBurst& b : s.bursts)
                if (b.time >= t0 && b.time < end) count += b.count;
            if (t1 < duration) {
                cycleTime_ = t1;
                break;
            }
            if (!s.looping) {
                // Particles already counted for this final step are still emitted below.
                emitting_ = false;
                cycleTime_ = duration;
                break;
            }
            t0 = 0.0f;
            t1 -= duration;
        }
        // Emitting after the movement loop lets new particles start at age zero, unmoved until the
        // next step.
        EmitAt(count, from, here, emitterVelocity);
        lastPosition_ = here;
        havePosition_ = true;
    }
    UpdateBounds();

    if (played_ && !emitting_ && pool_.size() == 0 && stopAction != StopAction::None && gameObject()) {
        // Cleared before acting, so the action runs once per Play().
        played_ = false;
        if (stopAction == StopAction::Destroy)
            Destroy(gameObject());
        else
            gameObject()->SetActive(false);
    }
}

void ParticleSystem::UpdateBounds() {
    if (pool_.size() == 0) {
        boundsRadius_ = 0.0f;
        return;
    }
    glm::vec3 lo = pool_.position[0], hi = lo;
    for (int i = 1; i < pool_.size(); ++i) {
        lo = glm::min(lo, pool_.position[size_t(i)]);
        hi = glm::max(hi, pool_.position[size_t(i)]);
    }
    // The size curve is linear between its three keys, so the largest key bounds it.
    const float largest = std::max({settings.size.start, settings.size.mid, settings.size.end});
    glm::vec3 center = (lo + hi) * 0.5f;
    // Only the centre needs placing, because a rotation and translation leave the radius
    // unchanged.
    if (!settings.worldSpace) center = glm::vec3(particleToWorld() * glm::vec4(center, 1.0f));
    boundsCenter_ = center;
    boundsRadius_ = glm::length(hi - lo) * 0.5f + largest;
}

} // namespace engine

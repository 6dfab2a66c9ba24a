// ParticleSystem: an emitter component. Its settings (ParticleSettings) say what it makes; each
// frame it emits, moves and ages its particles on the CPU in a pool sized once, so no frame
// allocates. Disabling it, deactivating its object or destroying it ends its particles at once:
// an effect ends with its cause. A one-shot emitter (not looping) may tidy its object away once
// its last particle is gone.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/particles/ParticlePool.h"
#include "engine/particles/ParticleSettings.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem final : public Behaviour {
    KES_COMPONENT(ParticleSystem, Behaviour)
public:
    // What a one-shot emitter does once it has stopped and its last particle has died.
    enum class StopAction : uint8_t { None, Deactivate, Destroy };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other); // the settings, never the live particles
    ~ParticleSystem() override;

    ParticleSettings settings;
    bool playOnEnable = true;
    StopAction stopAction = StopAction::None;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts a new cycle (bursts at its start fire on the next step).
    void Play();
    // Stops emitting; the live particles live out their lives.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);
    // Advances the emitter by `dt` seconds: ages and moves the particles, then emits.
    void Simulate(float dt);

    bool isEmitting() const { return emitting_; }
    // Emitting, or with particles still alive.
    bool isAlive() const { return emitting_ || pool_.size() > 0; }
    int particleCount() const { return pool_.size(); }
    const ParticlePool& pool() const { return pool_; }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }

    // Where the particles are: positions in the world, or in the emitter's space (worldSpace off),
    // to be placed with particleToWorld().
    glm::mat4 particleToWorld() const;
    // A sphere in the world around every live particle (sizes included), as of the last step.
    glm::vec3 boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }
    // Enabled, on an active object of a running scene, with particles to draw.
    bool isVisible() const;

    // Every emitter that exists (templates included).
    static const std::vector<ParticleSystem*>& all();
    // Live particles over every running emitter (the performance overlay shows it).
    static int LiveParticleCount();

private:
    void EmitAt(int count, glm::vec3 from, glm::vec3 to, glm::vec3 emitterVelocity);
    float Random01();
    float RandomRange(float a, float b) { return a + (b - a) * Random01(); }
    void UpdateBounds();

    ParticlePool pool_;
    bool emitting_ = false;
    bool played_ = false;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
    float distanceCarry_ = 0.0f;
    bool havePosition_ = false;
    glm::vec3 lastPosition_{0.0f};
    glm::vec3 boundsCenter_{0.0f};
    float boundsRadius_ = 0.0f;
    uint32_t random_ = 1;
};

} // namespace engine

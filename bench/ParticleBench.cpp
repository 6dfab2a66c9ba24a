// Particles per millisecond: simulated (aged, moved, killed and re-emitted at a steady churn) and
// batched into camera-facing quads (sorted, for the alpha-blended emitters), over 40 emitters
// of 500 particles each, the size of a busy fight.
#include "app/Subsystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleBatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <vector>

namespace {

// Builds the particle population both benchmarks measure and brings it to a steady state before
// timing starts. The emitter pointers are borrowed: Field never deletes them.
struct Field {
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::ParticleSystem*> emitters;

    explicit Field(engine::ParticleBlend blend) {
        engine::Debug::SetConsoleLevel(spdlog::level::off);
        engine = std::make_unique<engine::Engine>();
        InstallSubsystems(*engine);
        for (int i = 0; i < 40; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Emitter");
            // Eight columns and five rows, 3 units apart: emitter 39 has column 7 and row 4, so it
            // stands at x = 9, z = 12.
            go->transform()->SetPosition({float(i % 8) * 3.0f - 12.0f, 0.0f, float(i / 8) * 3.0f});
            auto* p = go->AddComponent<engine::ParticleSystem>();
            engine::ParticleSettings& s = p->settings;
            // At 500 particles a second living 0.8 to 1.2 seconds, around 500 are alive at once,
            // so the emitter runs close to its cap.
            s.maxParticles = 500;
            s.rate = 500.0f;
            s.lifetimeMin = 0.8f;
            s.lifetimeMax = 1.2f;
            s.speedMin = 1.0f;
            s.speedMax = 3.0f;
            s.spread = 40.0f;
            s.gravity = {0.0f, -2.0f, 0.0f};
            s.drag = 0.5f;
            s.blend = blend;
            p->Play();
            emitters.push_back(p);
        }
        // 90 steps of 1/60 s are 1.5 s, longer than the longest lifetime of 1.2 s, so the first
        // particles have died and been replaced.
        for (int i = 0; i < 90; ++i)
            Step();
    }
    // Calls the emitters directly rather than ticking the engine, which keeps other subsystems out
    // of the measured time.
    void Step() {
        for (engine::ParticleSystem* p : emitters)
            p->Simulate(1.0f / 60.0f);
    }
    int Live() const {
        int n = 0;
        for (const engine::ParticleSystem* p : emitters)
            n += p->particleCount();
        return n;
    }
};

void ParticleSimulate(benchmark::State& state) {
    Field field(engine::ParticleBlend::Additive);
    int64_t particles = 0;
    for (auto _ : state) {
        field.Step();
        particles += field.Live();
    }
    // kIsRate divides by elapsed seconds, so the total is first divided by 1000 to give a figure
    // per millisecond: 20,000 particles in 1 ms is 20 / 0.001 = 20,000.
    state.counters["particles_per_ms"] =
        benchmark::Counter(double(particles) / 1000.0, benchmark::Counter::kIsRate);
    state.counters["live"] = field.Live();
}
BENCHMARK(ParticleSimulate)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Quads made per millisecond; argument 0 is alpha-blended (sorted), 1 additive.
void ParticleBatch(benchmark::State& state) {
    Field field(state.range(0) == 0 ? engine::ParticleBlend::Alpha : engine::ParticleBlend::Additive);
    engine::ParticleBatcher batcher;
    engine::ParticleView view;
    view.eye = {0.0f, 4.0f, -20.0f};
    view.forward = glm::normalize(glm::vec3(0.0f, -0.2f, 1.0f));
    // The tilted forward is not perpendicular to the world's up axis, so this cross product is
    // shorter than 1 and needs normalizing; the one for `up` joins two perpendicular unit vectors
    // and doesn't.
    view.right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), view.forward));
    view.up = glm::cross(view.forward, view.right);
    view.viewProjection = glm::perspective(1.0f, 16.0f / 9.0f, 0.1f, 200.0f) *
                          glm::lookAt(view.eye, view.eye + view.forward, glm::vec3(0, 1, 0));
    int64_t quads = 0;
    for (auto _ : state) {
        // Nothing steps the field in this loop, so each pass batches the same particles from the
        // same view.
        batcher.Build(engine::ParticleSystem::all(), view);
        quads += batcher.quadCount();
    }
    state.counters["particles_per_ms"] =
        benchmark::Counter(double(quads) / 1000.0, benchmark::Counter::kIsRate);
    state.counters["quads"] = batcher.quadCount();
    state.SetLabel(state.range(0) == 0 ? "alpha, sorted" : "additive");
}
BENCHMARK(ParticleBatch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

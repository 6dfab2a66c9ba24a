// Cost per frame of the engine's Update dispatch to N behaviours, beside a plain loop of
// virtual calls over the same behaviours.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/GuiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Counter final : public engine::Behaviour {
    KES_COMPONENT(Counter, engine::Behaviour)
public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

struct World {
    std::unique_ptr<engine::Engine> engine;
    std::vector<Counter*> counters;

    explicit World(int n) {
        engine::Debug::SetConsoleLevel(spdlog::level::off);
        engine = std::make_unique<engine::Engine>();
        // What a frame ran before behaviours: input edges and the GUI phase; no world to step.
        engine->AddSubsystem(std::make_unique<engine::InputSystem>());
        engine->AddSubsystem(std::make_unique<engine::GuiSystem>());
        counters.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            counters.push_back(engine::GameObject::Create("Counter")->AddComponent<Counter>());
        engine->Tick(1.0 / 60.0); // runs every Start
    }
};

void EngineFrame(benchmark::State& state) {
    World world(int(state.range(0)));
    for (auto _ : state)
        world.engine->Tick(1.0 / 60.0);
    state.counters["per_behaviour_ns"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PlainVirtualLoop(benchmark::State& state) {
    World world(int(state.range(0)));
    std::vector<engine::Behaviour*> behaviours(world.counters.begin(), world.counters.end());
    for (auto _ : state) {
        for (engine::Behaviour* b : behaviours)
            b->Update();
        benchmark::ClobberMemory();
    }
    state.counters["per_behaviour_ns"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(EngineFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

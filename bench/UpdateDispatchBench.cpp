// Cost per frame of the engine's Update dispatch to N behaviours, beside a plain loop of virtual
// calls over the same behaviours, and the cost of tearing N behaviours down again.
//
// UpdateDispatch interleaves a whole engine frame and the plain loop in one world, so both see
// the same memory layout and the same machine load; it reports the median time per behaviour of
// each and their ratio (`ratio`, the number to watch). Run it pinned to one CPU, e.g.
//     taskset -c 3 ./kestrova_bench --benchmark_filter=UpdateDispatch --benchmark_repetitions=5
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/GuiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

class Counter final : public engine::Behaviour {
    KES_COMPONENT(Counter, engine::Behaviour)
public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

// Waits in a routine for as long as it lives.
class Waiter final : public engine::Behaviour {
    KES_COMPONENT(Waiter, engine::Behaviour)
public:
    void Start() override { StartCoroutine(Wait()); }
    engine::Routine Wait() { co_await engine::Wait(1e9f); }
};

struct World {
    std::unique_ptr<engine::Engine> engine;
    std::vector<Counter*> counters;

    // `under`: the objects are children of one parent instead of roots.
    explicit World(int n, bool under = false, bool routines = false) {
        engine::Debug::SetConsoleLevel(spdlog::level::off);
        engine = std::make_unique<engine::Engine>();
        // What a frame ran before behaviours: input edges and the GUI phase; no world to step.
        engine->AddSubsystem(std::make_unique<engine::InputSystem>());
        engine->AddSubsystem(std::make_unique<engine::GuiSystem>());
        counters.reserve(size_t(n));
        engine::Transform* parent = under ? engine::GameObject::Create("Parent")->transform() : nullptr;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Counter", parent);
            counters.push_back(go->AddComponent<Counter>());
            if (routines) go->AddComponent<Waiter>();
        }
        engine->Tick(1.0 / 60.0); // runs every Start
    }
};

double Median(std::vector<double>& values) {
    auto mid = values.begin() + long(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

void UpdateDispatch(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int n = int(state.range(0));
    World world(n);
    std::vector<engine::Behaviour*> behaviours(world.counters.begin(), world.counters.end());
    auto plainLoop = [&] {
        for (engine::Behaviour* b : behaviours)
            b->Update();
        benchmark::ClobberMemory();
    };
    std::vector<double> frameNs, plainNs;
    bool frameFirst = true;
    for (auto _ : state) {
        // Alternate which runs first, so neither always finds the other's data in the cache.
        const auto t0 = Clock::now();
        if (frameFirst)
            world.engine->Tick(1.0 / 60.0);
        else
            plainLoop();
        const auto t1 = Clock::now();
        if (frameFirst)
            plainLoop();
        else
            world.engine->Tick(1.0 / 60.0);
        const auto t2 = Clock::now();
        const double first = double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
        const double second = double(std::chrono::duration_cast<std::chrono::nanoseconds>(t2 - t1).count());
        frameNs.push_back(frameFirst ? first : second);
        plainNs.push_back(frameFirst ? second : first);
        frameFirst = !frameFirst;
    }
    const double frame = Median(frameNs) / n, plain = Median(plainNs) / n;
    state.counters["frame_ns"] = frame;
    state.counters["plain_ns"] = plain;
    state.counters["ratio"] = frame / plain;
}

// The engine going away with N objects in its scene (each running a routine, or not): what a
// program pays at exit.
void Teardown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(int(state.range(0)), false, state.range(1) != 0);
        state.ResumeTiming();
        world.reset();
    }
}

// Destroy on every object (roots, or the children of one parent; each running a routine, or
// not), then the frame that carries it out.
void DestroyAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(int(state.range(0)), state.range(1) != 0, state.range(2) != 0);
        state.ResumeTiming();
        for (Counter* c : world->counters)
            engine::Destroy(c->gameObject());
        world->engine->Tick(1.0 / 60.0);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(UpdateDispatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Teardown)
    ->ArgsProduct({{1000, 100000}, {0, 1}})
    ->ArgNames({"", "routines"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DestroyAll)
    ->ArgsProduct({{1000, 100000}, {0, 1}, {0, 1}})
    ->ArgNames({"", "children", "routines"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The world platform's costs, in one run: ray casts against the generated 1000-unit terrain and
// among 1,000 colliders, a sphere test among 1,000 colliders, the navmesh bake of the 1000-unit
// terrain, DetourCrowd updates per agent at 100 and 500 agents, and one physics step of 200 bodies.
#include "app/Subsystems.h"
#include "content/world/GeneratedWorld.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

using namespace engine;

namespace {

// One fixed seed feeds the terrain and the navmesh baked from it, so timings from separate runs
// can be compared.
constexpr uint32_t kSeed = 1234;

// Generated once per run: every benchmark that needs the terrain shares it.
const content::WorldPreparation& Prepared() {
    // The static is filled by the first caller. The benchmarks call this in their setup, before
    // the timed loop, so generation never counts in a result.
    static const content::WorldPreparation prepared = [] {
        content::WorldPreparation p;
        p.terrain = TerrainGenerator::Generate(TerrainGeneratorSettings{}, kSeed);
        return p;
    }();
    return prepared;
}

const std::shared_ptr<NavMeshData>& BakedNavMesh() {
    // Baked on the first call and then shared by the crowd runs at both agent counts.
    // BM_NavMeshBake1000 does not use it, since it has to time its own bakes.
    static const std::shared_ptr<NavMeshData> mesh =
        NavMeshBuilder::Build(content::GeneratedWorld::NavInput(Prepared().terrain, glm::vec3(0.0f)),
                              content::GeneratedWorld::NavSettings());
    return mesh;
}

// Gives a benchmark its own quiet, headless engine. Declare it first, so that the engine exists
// before objects are created and outlives the locals declared after it.
struct Session {
    Session() {
        Debug::SetConsoleLevel(spdlog::level::off);
        Application::SetHeadless(true);
        engine = std::make_unique<Engine>();
        InstallSubsystems(*engine);
    }
    std::unique_ptr<Engine> engine;
};

// 1,000 static boxes and spheres over a 1000 x 1000 area, up to 20 units high.
void ScatterColliders(std::mt19937& rng) {
    std::uniform_real_distribution<float> xz(0.0f, 1000.0f), y(0.0f, 20.0f), size(0.5f, 4.0f);
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Obstacle");
        go->transform()->SetPosition(Vector3(xz(rng), y(rng), xz(rng)));
        // Odd indices become boxes and even ones spheres, 500 of each. Halving the drawn size
        // gives radii of 0.25 to 2, so sphere diameters cover the same 0.5 to 4 range as box
        // edges.
        if (i % 2)
            go->AddComponent<BoxCollider>()->size = Vector3(size(rng), size(rng), size(rng));
        else
            go->AddComponent<SphereCollider>()->radius = size(rng) * 0.5f;
    }
    // The query benchmarks never step the physics, so the new positions are handed over here,
    // before the first query.
    Physics::SyncTransforms();
}

void BM_RaycastTerrain1000(benchmark::State& state) {
    Session s;
    // Build gets a local preparation with only the terrain copied in, because the shared one is
    // const.
    content::WorldPreparation world;
    world.terrain = Prepared().terrain;
    content::GeneratedWorld::Build(world);
    Physics::SyncTransforms();
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> xz(1.0f, 999.0f), dir(-1.0f, 1.0f);
    int hits = 0;
    for (auto _ : state) {
        // Slanted rays from above, as probes and line-of-sight checks cast them.
        Vector3 origin(xz(rng), 200.0f, xz(rng));
        // The slant is at most 0.5 sideways on each axis per unit down. A ray falling from 200 to
        // 0 can drift 100 units on an axis, so one that starts near the border can leave the
        // terrain and miss.
        Vector3 d(dir(rng) * 0.5f, -1.0f, dir(rng) * 0.5f);
        RaycastHit hit;
        hits += Physics::Raycast(origin, d, &hit, 500.0f, 1 << 8);
        benchmark::DoNotOptimize(hit);
    }
    // The share of rays that hit, which shows whether the time was spent on real hits or on
    // misses.
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastTerrain1000);

void BM_RaycastAmong1000Colliders(benchmark::State& state) {
    Session s;
    std::mt19937 rng(2);
    ScatterColliders(rng);
    std::uniform_real_distribution<float> xz(0.0f, 1000.0f), a(0.0f, 6.2831853f);
    int hits = 0;
    for (auto _ : state) {
        float angle = a(rng);
        // Rays run level at height 5, and no collider reaches more than 2 units from its centre
        // along y. Only centres between 3 and 7 can be hit, about a fifth of the 1,000.
        Vector3 origin(xz(rng), 5.0f, xz(rng));
        RaycastHit hit;
        hits += Physics::Raycast(origin, Vector3(std::cos(angle), 0.0f, std::sin(angle)), &hit, 200.0f);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastAmong1000Colliders);

void BM_SphereTestAmong1000Colliders(benchmark::State& state) {
    Session s;
    std::mt19937 rng(3);
    ScatterColliders(rng);
    std::uniform_real_distribution<float> xz(0.0f, 1000.0f);
    size_t found = 0;
    for (auto _ : state) {
        // The population system's crowding test: a 10-unit sphere.
        auto colliders = Physics::OverlapSphere(Vector3(xz(rng), 10.0f, xz(rng)), 10.0f);
        // The sphere spans heights 0 to 20, the whole range of centres. Its volume of about 4,190
        // in a space of 20,000,000 holds roughly 0.2 of the 1,000 centres, so most tests find
        // nothing.
        found += colliders.size();
        benchmark::DoNotOptimize(colliders);
    }
    state.counters["found_per_test"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_SphereTestAmong1000Colliders);

void BM_NavMeshBake1000(benchmark::State& state) {
    // Input and settings are made outside the loop, so only Build is timed.
    NavMeshBuildInput input = content::GeneratedWorld::NavInput(Prepared().terrain, glm::vec3(0.0f));
    NavMeshBuildSettings settings = content::GeneratedWorld::NavSettings();
    settings.threads = int(state.range(0));
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMeshBuilder::Build(input, settings);
        // A null mesh reports 0 polygons, so a failed bake shows up in the counter instead of
        // crashing the run.
        polygons = mesh ? mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBake1000)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CrowdUpdate(benchmark::State& state) {
    Session s;
    // The mesh has to be in place before the agents are, as they are put on it by the first update
    // below.
    NavMesh::AddNavMeshData(BakedNavMesh());
    const int n = int(state.range(0));
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> near(-40.0f, 40.0f);
    std::vector<NavMeshAgent*> agents;
    const auto& t = Prepared().terrain;
    for (int i = 0; i < n; ++i) {
        // Spread over the dry middle of the map, each walking to a point nearby.
        float x = 500.0f + near(rng) * 4.0f, z = 500.0f + near(rng) * 4.0f;
        GameObject* go = GameObject::Create("Agent");
        go->transform()->SetPosition(Vector3(x, t.HeightAt(x, z), z));
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    NavMeshSystem& nav = NavMeshSystem::Get();
    nav.UpdateAgents(0.0f); // places them
    int placed = 0;
    for (NavMeshAgent* a : agents) {
        // Agents that found no place on the mesh get no destination and are left out of the count.
        if (!a->isOnNavMesh()) continue;
        ++placed;
        Vector3 p = a->transform()->position();
        a->SetDestination(p + Vector3(near(rng), 0.0f, near(rng)));
    }
    // No new destinations are set in the loop, so a long run also times agents that have already
    // arrived.
    for (auto _ : state)
        nav.UpdateAgents(1.0f / 60.0f);
    // Uses the placed agents, not n, here and in the rate below. With 100 placed, 1,000 updates
    // taking 0.5 s give 0.5 / (100 * 1,000), or 5 microseconds each.
    state.counters["agents"] = placed;
    // Seconds per agent per update.
    state.counters["per_agent"] = benchmark::Counter(
        double(placed), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep200Bodies(benchmark::State& state) {
    Session s;
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 unit thick and centred at -0.5, so its top lies at y = 0, below every body's
    // starting height.
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->size = Vector3(200, 1, 200);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> xz(-30.0f, 30.0f), y(0.5f, 10.0f);
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Body");
        go->transform()->SetPosition(Vector3(xz(rng), y(rng), xz(rng)));
        if (i % 2)
            go->AddComponent<BoxCollider>();
        else
            go->AddComponent<SphereCollider>();
        go->AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    // These 100 steps of 0.02 s simulate 2 s outside the timing, so the loop measures bodies in
    // contact more than bodies in free fall.
    for (int i = 0; i < 100; ++i)
        world.FixedStep(0.02f); // let them land and pile up
    for (auto _ : state)
        world.FixedStep(0.02f);
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

} // namespace

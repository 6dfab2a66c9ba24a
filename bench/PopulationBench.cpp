// The population system's cycle: one Create (candidate, probe, kind roll, a placed group) and its
// despawn pass with the registry held at 1,000 and 10,000 objects (caps raised), reported per
// registry object; and one cycle of the gameplay scene's own population in its shipped settings.
#include "app/Subsystems.h"
#include "content/Content.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainFactory.h"
#include "world/QuorlObject.h"
#include "world/QuorlSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

using namespace engine;
using Quorl::QuorlSystem;
using Quorl::Utility::QuorlObject;

namespace {

constexpr int kGround = 8;

// A flat 4000-unit terrain of one layer, a player in its middle and a system with one biome whose
// one record places groups of 5 within the despawn radius.
void BM_CreateCycle(benchmark::State& state) {
    const int registry = int(state.range(0));
    Debug::SetConsoleLevel(spdlog::level::off);
    Application::SetHeadless(true);
    auto engine = std::make_unique<Engine>();
    InstallSubsystems(*engine);
    engine->RegisterScene({"Bench", -1, nullptr, [](Scene&, std::any&) {}});
    engine->LoadSceneNow("Bench");
    engine->RegisterTemplate("Bench Animal", [] { return GameObject::Create("Bench Animal"); });
    engine->RegisterTemplate("Terrain Info", [] {
        GameObject* go = GameObject::Create("Terrain Info");
        go->AddComponent<Quorl::Utility::TerrainInfo>();
        return go;
    });
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(33);
    data->SetSize(Vector3(4000, 50, 4000));
    data->SetTerrainLayers({TerrainLayer{"A", TerrainFactory::LayerTexture(0)}});
    TerrainFactory::CreateTerrainObject("Terrain", data, Vector3(0.0f), kGround);
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({2000, 0, 2000});
    engine->Tick(1.0 / 60.0);

    QuorlObject record;
    record.ObjectName = "Bench Animal";
    record.SpawnID = "bench";
    record.ObjectToSpawn = Resources::Load("Bench Animal");
    record.MaxPopulation = 1 << 30;
    record.GroupSpawning = QuorlObject::YesNoEnum::Yes;
    record.MinGroupAmount = record.MaxGroupAmount = 5;
    record.GroupSpawnRadius = 10;

    GameObject* holder = GameObject::Create("Quorl System");
    holder->SetActive(false);
    auto* s = holder->AddComponent<QuorlSystem>();
    s->StartingAIAmount = 0;
    s->m_UpdateTickFrequency = 1e6f;
    s->UseLayerDetection = QuorlSystem::UseLayerDetectionEnum::No;
    s->TerrainInfoLayerMask = 1 << kGround;
    s->m_MaxObjectsToSpawn = 1 << 30;
    s->m_MinRadius = 100;
    s->m_MaxRadius = 600;
    s->m_DespawnRadius = 1500.0f;
    s->m_PlayerObject = player->transform();
    QuorlSystem::QuorlClass biome;
    biome.TerrainTextures.emplace_back(TerrainFactory::LayerTexture(0));
    biome.WildlifeOdds = 100;
    biome.CreaturesOdds = biome.NPCOdds = 0;
    biome.WildlifeGenerationType = 0;
    s->Biome.push_back(biome);
    QuorlSystem::SpawnableObjects lists;
    lists.WildlifeObjects.emplace_back(&record);
    s->BiomeList.push_back(lists);
    holder->SetActive(true);
    engine->Tick(1.0 / 60.0);

    for (int angle = 0; int(s->registrySize()) < registry; ++angle) {
        const float a = float(angle) * 0.618f;
        s->TryCandidate({2000 + std::cos(a) * 300.0f, 0, 2000 + std::sin(a) * 300.0f});
    }
    // Each cycle places a group of 5; as many of the oldest objects are moved out of range first,
    // so the pass returns 5 to the pool and the registry stays at its size.
    for (auto _ : state) {
        state.PauseTiming();
        // A cycle whose candidate fell inside the minimum radius placed nothing; the next one
        // refills before anything more is moved away.
        if (int(s->registrySize()) >= registry) {
            const std::vector<GameObject*> oldest = s->m_SpawnedObjects();
            for (size_t i = 0; i < 5 && i < oldest.size(); ++i)
                oldest[i]->transform()->SetPosition({100, 0, 100});
        }
        state.ResumeTiming();
        s->Create();
    }
    state.counters["registry"] = double(s->registrySize());
    state.counters["per_object"] = benchmark::Counter(
        double(registry), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine.reset();
}
BENCHMARK(BM_CreateCycle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The shipped gameplay scene after its start: one cycle of its population in its own settings,
// kept below its cap so every cycle throws and tests a candidate.
void BM_GameplayCycle(benchmark::State& state) {
    Debug::SetConsoleLevel(spdlog::level::off);
    Application::SetHeadless(true);
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_population_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    if (!PlayerPrefs::Open(dir, &error) || !Application::SetDataFolder(dir, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        auto engine = std::make_unique<Engine>();
        InstallSubsystems(*engine);
        content::RegisterAll(*engine);
        engine->LoadSceneNow(content::kMainMenuScene);
        for (int i = 0; i < 5; ++i)
            engine->Tick(1.0 / 60.0);
        engine->LoadSceneNow(content::kGameplayScene);
        for (int i = 0; i < 60; ++i)
            engine->Tick(1.0 / 60.0);
        QuorlSystem* s = QuorlSystem::Instance.get();
        if (!s || !s->m_TerrainInfo) {
            state.SkipWithError("the gameplay scene has no running population");
        } else {
            const size_t keep = size_t(s->m_MaxObjectsToSpawn) / 2;
            for (auto _ : state) {
                s->Create();
                state.PauseTiming();
                while (s->registrySize() > keep)
                    s->RemoveObject(s->m_SpawnedObjects().back());
                state.ResumeTiming();
            }
            state.counters["registry"] = double(s->registrySize());
        }
    }
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameplayCycle)->Unit(benchmark::kMicrosecond);

} // namespace

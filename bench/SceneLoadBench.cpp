// A scene's load with the navmesh cache cold (the bake runs) and warm (the verified copy from the
// previous load is used): the gameplay valley, the way a restart or Next loads it again.
#include "app/Subsystems.h"
#include "content/Content.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace engine;

namespace {

void BM_GameplaySceneLoad(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    Debug::SetConsoleLevel(spdlog::level::off);
    Application::SetHeadless(true);
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_scene_load_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "cache");
    std::string error;
    if (!PlayerPrefs::Open(dir, &error) || !Application::SetDataFolder(dir, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    NavMeshCache::SetFolder(dir / "cache");
    {
        auto engine = std::make_unique<Engine>();
        InstallSubsystems(*engine);
        content::RegisterAll(*engine);
        engine->LoadSceneNow(content::kGameplayScene); // fills the cache
        for (auto _ : state) {
            if (!warm) {
                state.PauseTiming();
                std::filesystem::remove_all(dir / "cache");
                state.ResumeTiming();
            }
            engine->LoadSceneNow(content::kGameplayScene);
        }
    }
    NavMeshCache::SetFolder({});
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    state.SetLabel(warm ? "warm navmesh cache" : "cold: the bake runs");
}
BENCHMARK(BM_GameplaySceneLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

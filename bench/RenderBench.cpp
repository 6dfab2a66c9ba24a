// Frames per second of the showcase and of the gameplay scene at each quality level, beside an
// empty frame (clear and present only) in the same run. Needs a display: run it through
// bench/render_fps.sh, which starts a 1280x720 virtual X server on two pinned CPUs.
#include "app/Subsystems.h"
#include "content/Content.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "levels/GamePlay.h"
#include "state/GlobalValue.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

struct Windowed {
    std::unique_ptr<engine::Engine> engine;
    engine::RenderSystem* window = nullptr;

    explicit Windowed(benchmark::State& state) {
        engine::Debug::SetConsoleLevel(spdlog::level::off);
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            state.SkipWithError("no display (run bench/render_fps.sh)");
            return;
        }
        engine = std::make_unique<engine::Engine>();
        InstallSubsystems(*engine);
        engine::WindowOptions options;
        options.rememberSize = false;
        options.vsync = false;
        std::string why;
        auto rs = engine::RenderSystem::Create(options, &why);
        if (!rs) {
            state.SkipWithError(why.c_str());
            return;
        }
        window = static_cast<engine::RenderSystem*>(engine->AddSubsystem(std::move(rs)));
    }
    void Run(benchmark::State& state) {
        for (int i = 0; i < 10; ++i)
            Frame(); // warm up: uploads, shader compiles, shadow map
        for (auto _ : state)
            Frame();
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
    void Frame() {
        window->PumpEvents();
        engine->Tick(1.0 / 60.0);
    }
};

void EmptyFrame(benchmark::State& state) {
    Windowed w(state);
    if (!w.window) return;
    w.window->SetEmptyFrames(true);
    w.Run(state);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void ShowcaseFrame(benchmark::State& state) {
    Windowed w(state);
    if (!w.window) return;
    content::RegisterAll(*w.engine);
    w.engine->LoadSceneNow(content::kShowcaseScene);
    engine::QualitySettings::SetQualityLevel(int(state.range(0)));
    state.SetLabel(engine::QualitySettings::current().name);
    w.Run(state);
    engine::QualitySettings::SetQualityLevel(2);
}
BENCHMARK(ShowcaseFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The hunt as a player sees it: through the menu into the gameplay valley, the mission text closed,
// at each quality level, with the resolution scale on auto (0) and fixed at full (1).
void GameplayFrame(benchmark::State& state) {
    Windowed w(state);
    if (!w.window) return;
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_render_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    if (!engine::PlayerPrefs::Open(dir, &error) || !engine::Application::SetDataFolder(dir, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GlobalValue::SetPrivacypoilcy(1);
    // The same world, animals and ads in every run, so the runs draw the same view.
    engine::Random::InitState(1);
    content::RegisterAll(*w.engine);
    w.engine->LoadSceneNow(content::kMainMenuScene);
    for (int i = 0; i < 5; ++i)
        w.Frame();
    w.engine->LoadSceneNow(content::kGameplayScene);
    for (int i = 0; i < 5; ++i)
        w.Frame();
    if (GamePlay* game = engine::FindObjectOfType<GamePlay>()) game->CloseDailoge();
    engine::QualitySettings::SetQualityLevel(int(state.range(0)));
    engine::QualitySettings::SetRenderScaleSetting(state.range(1) == 0 ? 0.0f : 1.0f);
    // Auto settles within a few seconds; measure after that.
    for (int i = 0; i < 240; ++i)
        w.Frame();
    w.Run(state);
    state.SetLabel(engine::QualitySettings::current().name + (state.range(1) == 0 ? "/auto" : "/full") + "@" +
                   std::to_string(int(w.window->renderer().stats().renderScale * 100.0f)) + "% " +
                   std::to_string(w.window->renderer().stats().drawCalls) + " draws " +
                   std::to_string(w.window->renderer().stats().triangles / 1000) + "k tris");
    engine::QualitySettings::SetQualityLevel(2);
    engine::QualitySettings::SetRenderScaleSetting(0.0f);
    w.engine.reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(GameplayFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

} // namespace

// Frames per second of the showcase and of the gameplay scene at each quality level, beside an
// empty frame (clear and present only) in the same run. Needs a display: run it through
// bench/render_fps.sh, which starts a 1280x720 virtual X server on two pinned CPUs.
#include "app/Subsystems.h"
#include "content/Content.h"
#include "content/world/PropLod.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Canvas.h"
#include "levels/GamePlay.h"
#include "packages/creature/PlayerHealth.h"
#include "state/GlobalValue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// What the dressing and the effects cost: the mission's valley at Medium with the wolf running in
// a circle with its fire attack burning, drawn in blocks with one part left out at a time (the
// grass, the particles, the water, the trees and rocks, or the whole 3D picture), the blocks taken
// in turn over several rounds in one process so that the machine's load weighs on all alike. CPU
// time per frame is over every thread of the process (the rasterizer's included).
void DressingCost(benchmark::State& state) {
    Windowed w(state);
    if (!w.window) return;
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_dressing_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    if (!engine::PlayerPrefs::Open(dir, &error) || !engine::Application::SetDataFolder(dir, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GlobalValue::SetPrivacypoilcy(1);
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
    engine::QualitySettings::SetRenderScaleSetting(float(state.range(1)) / 100.0f);
    using engine::Input;
    using engine::KeyCode;
    int frame = 0;
    // Runs in a circle, and asks for the next fire attack every 1.5 s (each lasts 1.4 s).
    auto play = [&] {
        Input::SetKey(KeyCode::W, true);
        Input::SetKey(KeyCode::LeftShift, true);
        Input::SetKey(KeyCode::D, (frame / 200) % 3 != 2);
        Input::SetKey(KeyCode::F, frame % 90 == 0);
        ++frame;
        // No creature ends the run: the wolf's health stays full.
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
            if (auto* health = player->GetComponent<creature::PlayerHealth>())
                health->currentHealth = health->maxHealth;
        w.Frame();
    };
    for (int i = 0; i < 240; ++i)
        play();
    // Layer 31 is the one the camera leaves out: the particles are hidden by moving them there.
    if (engine::Camera* camera = engine::Camera::main()) camera->cullingMask &= ~(1 << 31);
    const char* names[] = {
        "everything", "no grass", "no particles", "no water",      "no trees or rocks",
        "no terrain", "no sky",   "no HUD",       "no 3D picture", "props all near (no LOD)"};
    constexpr int kParts = 10;
    if (std::getenv("KESTROVA_BENCH_LIST")) {
        std::map<std::string, std::pair<int, size_t>> drawn;
        for (engine::MeshRenderer* r : engine::MeshRenderer::all())
            if (r->isVisible()) {
                auto& e = drawn[r->gameObject()->name.substr(0, 12)];
                ++e.first;
                e.second += r->mesh->indices.size() / 3;
            }
        for (auto& [name, e] : drawn)
            std::fprintf(stderr, "%-14s %4d renderers %7zu triangles\n", name.c_str(), e.first, e.second);
    }
    std::vector<engine::GameObject*> hidden;
    std::vector<float> keptReach{1e9f, 1e9f, 1e9f};
    auto leaveOut = [&](int part, bool out) {
        if (part == 1)
            if (engine::GameObject* grass = engine::GameObject::Find("Grass")) grass->SetActive(!out);
        if (part == 2)
            for (engine::ParticleSystem* p : engine::ParticleSystem::all())
                if (engine::GameObject* go = p->gameObject()) go->SetLayer(out ? 31 : 0);
        if (part == 4)
            for (content::PropLod* lod : engine::FindObjectsOfType<content::PropLod>(true))
                lod->SetEnabled(!out);
        for (engine::MeshRenderer* r : engine::MeshRenderer::all()) {
            engine::GameObject* go = r->gameObject();
            if (!go) continue;
            const std::string& name = go->name;
            if ((part == 3 && name == "Surface") || (part == 4 && name.rfind("Props ", 0) == 0) ||
                (part == 5 && name == "Terrain"))
                r->SetEnabled(!out);
        }
        if (part == 6 && engine::Camera::main())
            engine::Camera::main()->clearFlags =
                out ? engine::Camera::ClearFlags::SolidColor : engine::Camera::ClearFlags::Skybox;
        if (part == 7 && out)
            for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>())
                if (c->gameObject()->activeSelf()) {
                    c->gameObject()->SetActive(false);
                    hidden.push_back(c->gameObject());
                }
        if (part == 7 && !out) {
            for (engine::GameObject* go : hidden)
                go->SetActive(true);
            hidden.clear();
        }
        if (part == 8) w.window->SetEmptyFrames(out);
        if (part == 9)
            for (content::PropLod* lod : engine::FindObjectsOfType<content::PropLod>(true))
                std::swap(lod->nearReachByQuality, keptReach);
    };
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const int rounds = int(state.range(2));
    int particlesSeen = 0, particleFrames = 0;
    std::vector<std::vector<double>> cpu(kParts), wall(kParts);
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (int part = 0; part < kParts; ++part) {
                leaveOut(part, true);
                for (int i = 0; i < 3; ++i) {
                    if (part == 2) leaveOut(part, true); // new emitters too
                    play();
                }
                const double c0 = cpuNow();
                const auto t0 = std::chrono::steady_clock::now();
                constexpr int kFrames = 12;
                for (int i = 0; i < kFrames; ++i) {
                    if (part == 2) leaveOut(part, true);
                    play();
                    if (part == 0) {
                        particlesSeen += w.window->renderer().stats().particles;
                        ++particleFrames;
                    }
                }
                cpu[size_t(part)].push_back((cpuNow() - c0) / kFrames);
                wall[size_t(part)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                    kFrames);
                leaveOut(part, false);
            }
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    std::fprintf(stderr,
                 "\n%s at %d %% scale, %d rounds, %d particles drawn a frame, %d draws, %dk triangles\n",
                 engine::QualitySettings::current().name.c_str(), int(state.range(1)), rounds,
                 particlesSeen / std::max(1, particleFrames), w.window->renderer().stats().drawCalls,
                 int(w.window->renderer().stats().triangles / 1000));
    std::fprintf(stderr, "| left out | CPU ms per frame (all threads) | saved (median of the rounds' "
                         "differences) | wall ms per frame |\n|---|---|---|---|\n");
    for (int part = 0; part < kParts; ++part) {
        std::vector<double> saved;
        for (size_t r = 0; r < cpu[size_t(part)].size(); ++r)
            saved.push_back(cpu[0][r] - cpu[size_t(part)][r]);
        const double c = median(cpu[size_t(part)]);
        std::fprintf(stderr, "| %s | %.2f | %.2f | %.2f |\n", names[part], c, median(saved),
                     median(wall[size_t(part)]));
        state.counters[std::string("cpu_ms ") + names[part]] = c;
    }
    for (KeyCode k : {KeyCode::W, KeyCode::LeftShift, KeyCode::D, KeyCode::F})
        Input::SetKey(k, false);
    engine::QualitySettings::SetQualityLevel(2);
    engine::QualitySettings::SetRenderScaleSetting(0.0f);
    w.engine.reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
// Quality level, resolution scale in per cent, rounds.
BENCHMARK(DressingCost)
    ->Args({1, 50, 30})
    ->Args({1, 100, 30})
    ->Args({0, 50, 30})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Particles drawn through the renderer in a window, per millisecond of CPU time over every thread
// (the rasterizer's included): 40 emitters of 500 particles over a floor in front of the camera,
// in blocks with the particles shown and hidden taken in turn, at Low (hard edges) and Medium
// (faded where they meet the floor, through the depth copy), alpha-blended (sorted) or additive.
void ParticleDrawFrame(benchmark::State& state) {
    Windowed w(state);
    if (!w.window) return;
    engine::QualitySettings::SetQualityLevel(int(state.range(0)));
    engine::QualitySettings::SetRenderScaleSetting(1.0f);
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->LookAt(glm::vec3(-1.0f, -1.2f, 0.6f));
    sun->AddComponent<engine::Light>();
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::MeshRenderer>()->SetMesh(
        engine::ProceduralMesh::Plane({80, 80}, {0.5f, 0.6f, 0.4f, 1}));
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 6, -16});
    cam->transform()->LookAt({0, 1, 6});
    // Layer 31 is the one the camera leaves out: the particles are hidden by moving them there.
    cam->AddComponent<engine::Camera>()->cullingMask &= ~(1 << 31);
    std::vector<engine::ParticleSystem*> emitters;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Emitter");
        go->transform()->SetPosition({float(i % 8) * 3.0f - 10.5f, 0.2f, float(i / 8) * 3.0f});
        auto* p = go->AddComponent<engine::ParticleSystem>();
        engine::ParticleSettings& s = p->settings;
        s.maxParticles = 500;
        s.rate = 500.0f;
        s.lifetimeMin = 0.8f;
        s.lifetimeMax = 1.2f;
        s.speedMin = 1.0f;
        s.speedMax = 3.0f;
        s.spread = 40.0f;
        s.gravity = {0.0f, -2.0f, 0.0f};
        s.size = engine::LifeCurve<float>::Of(0.2f, 0.35f, 0.1f);
        s.color = engine::LifeCurve<glm::vec4>::Of({1.0f, 0.8f, 0.4f, 0.0f}, {1.0f, 0.5f, 0.2f, 0.8f},
                                                   {0.6f, 0.2f, 0.1f, 0.0f});
        s.sprite = engine::ParticleSprite::SoftDot;
        s.blend = state.range(1) == 0 ? engine::ParticleBlend::Alpha : engine::ParticleBlend::Additive;
        emitters.push_back(p);
    }
    auto show = [&](bool on) {
        for (engine::ParticleSystem* p : emitters)
            p->gameObject()->SetLayer(on ? 0 : 31);
    };
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    for (int i = 0; i < 90; ++i)
        w.Frame(); // warm up, and the emitters fill up
    std::vector<double> with, without;
    int drawn = 0;
    bool soft = false;
    for (auto _ : state) {
        for (int round = 0; round < 30; ++round) {
            for (bool on : {true, false}) {
                show(on);
                for (int i = 0; i < 2; ++i)
                    w.Frame();
                const double c0 = cpuNow();
                constexpr int kFrames = 15;
                for (int i = 0; i < kFrames; ++i)
                    w.Frame();
                (on ? with : without).push_back((cpuNow() - c0) / kFrames);
                if (on) {
                    drawn = w.window->renderer().stats().particles;
                    soft = w.window->renderer().stats().softParticles;
                }
            }
        }
    }
    // The median of each round's difference, so that the machine's load weighs on both alike.
    std::vector<double> differences;
    for (size_t r = 0; r < with.size() && r < without.size(); ++r)
        differences.push_back(with[r] - without[r]);
    std::sort(differences.begin(), differences.end());
    const double cost = differences.empty() ? 0.0 : differences[differences.size() / 2];
    state.counters["particles"] = drawn;
    state.counters["ms_per_frame"] = cost;
    state.counters["particles_per_ms"] = cost > 0.0 ? double(drawn) / cost : 0.0;
    state.SetLabel(engine::QualitySettings::current().name + (state.range(1) == 0 ? " alpha" : " additive") +
                   (soft ? ", soft" : ", hard"));
    engine::QualitySettings::SetQualityLevel(2);
    engine::QualitySettings::SetRenderScaleSetting(0.0f);
}
BENCHMARK(ParticleDrawFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

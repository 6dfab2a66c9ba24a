// The menu's costs: painting the menu sprites at start, and one screen change (character
// selection opened from the main menu and closed again with back), which copies a whole screen
// template with its 3D model and must fit in a frame or two.
#include "app/Subsystems.h"
#include "content/Content.h"
#include "content/screens/MenuSprites.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "state/GlobalValue.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace engine;

namespace {

void BM_PaintMenuSprites(benchmark::State& state) {
    for (auto _ : state) {
        Texture2D::ClearRegistry();
        content::screens::MenuSprites::Register();
    }
}
BENCHMARK(BM_PaintMenuSprites)->Unit(benchmark::kMillisecond);

void Press(const std::string& path) {
    GameObject* go = FindByPath(path, false);
    if (go) ui::Click(go->GetComponent<Button>());
}

void BM_OpenAndCloseCharacterSelection(benchmark::State& state) {
    Debug::SetConsoleLevel(spdlog::level::off);
    Application::SetHeadless(true);
    const auto dir = std::filesystem::temp_directory_path() / "kestrova_menu_bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    if (!PlayerPrefs::Open(dir, &error) || !Application::SetDataFolder(dir, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GlobalValue::SetPrivacypoilcy(1);
    {
        auto engine = std::make_unique<Engine>();
        InstallSubsystems(*engine);
        content::RegisterAll(*engine);
        engine->LoadSceneNow(content::kMainMenuScene);
        for (int i = 0; i < 3; ++i)
            engine->Tick(1.0 / 60.0);
        for (auto _ : state) {
            Press("MainMenu(Clone)/Side/btnPlay");
            engine->Tick(1.0 / 60.0);
            Press("TopPanel(Clone)/Bar/btnBack");
            engine->Tick(1.0 / 60.0);
        }
    }
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenAndCloseCharacterSelection)->Unit(benchmark::kMillisecond);

} // namespace

// The menus in a real window (run with the window tests under xvfb-run): a fresh install is
// tapped through every screen with the window's own mouse events, and each screen's screenshot
// is a full picture. Without a display the test skips.
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "tests/e2e/GameProcess.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sys/wait.h>

namespace {

std::string RunGame(const std::string& args, int* exitCode) {
    GameRun run = Kestrova(args);
    *exitCode = run.exitCode;
    return run.output;
}

// Distinct colours of a screenshot, sampled: a drawn menu has panels, text, icons and the 3D scene.
size_t Colours(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) return 0;
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h; i += 5)
        colours.insert(uint32_t(data[i * 4]) << 16 | uint32_t(data[i * 4 + 1]) << 8 | data[i * 4 + 2]);
    stbi_image_free(data);
    return colours.size();
}

TEST(WindowSmokeMenus, AFreshInstallIsTappedThroughEveryScreen) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the window test runs this under xvfb-run)";
    engine::test::TempDir dir;
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"privacy", "MainMenu(Clone)/Privacypolicy/Card/btnAccept"},
        {"menu", "TopPanel(Clone)/Bar/btnStore"},
        {"store", "Store(Clone)/Shade/Card/btnClose"},
        {"menu-again", "MainMenu(Clone)/Side/btnSettings"},
        {"settings", "Settings(Clone)/Shade/Card/btnBack"},
        {"menu-back", "MainMenu(Clone)/Side/btnPlay"},
        {"characters", "CharacterSelection(Clone)/TabUPGRADES"},
        {"upgrades", "CharacterSelection(Clone)/TabSKILLS"},
        {"skills", "CharacterSelection(Clone)/TabANIMALS"},
        {"characters-again", "CharacterSelection(Clone)/winCusomization/Card/btnPlay"},
        {"maps", "MapSelection(Clone)/winMissions/btnStart"},
    };
    std::ofstream script(dir.path() / "tour.txt");
    script << "wait-scene MainMenu\nframes 5\n";
    for (const auto& [name, tap] : steps)
        script << "screenshot " << (dir.path() / (name + ".png")).string() << "\ntap " << tap
               << "\nframes 5\n";
    script << "expect-log loading..togameplay\n";
    script.close();
    int code = -1;
    // A tour of the screens: no ads cover them (the ads have a window test of their own).
    const std::string output = RunGame("--ads-fill 0,0 --data-dir " + dir.path().string() + " --script " +
                                           (dir.path() / "tour.txt").string(),
                                       &code);
    ASSERT_EQ(code, 0) << output;
    for (const auto& [name, tap] : steps)
        EXPECT_GT(Colours(dir.path() / (name + ".png")), 200u) << name;
}

} // namespace

// Ads in a real window (run with the window tests under xvfb-run): the top banner on the menu with
// the free-coins button still in sight, an interstitial with its countdown, and the rectangle
// banner at the loading window. Without a display the test skips.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <array>
#include <cstdlib>
#include <fstream>

namespace {

struct Shot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // The colour at a point given as a share of the width and height from the top left.
    std::array<int, 3> At(double x, double y) const {
        const size_t i = (size_t(y * (h - 1)) * size_t(w) + size_t(x * (w - 1))) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Shot Load(const std::filesystem::path& file) {
    Shot s;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &s.w, &s.h, &channels, 4);
    if (data) s.rgba.assign(data, data + size_t(s.w) * size_t(s.h) * 4);
    stbi_image_free(data);
    return s;
}

// The banner strips' light paper colour.
bool IsStrip(std::array<int, 3> c) {
    return c[0] > 215 && c[1] > 215 && c[2] > 200;
}

TEST(WindowSmokeAds, BannersAndAnInterstitialShowWhereTheFlowPutsThem) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the window test runs this under xvfb-run)";
    engine::test::TempDir dir;
    const auto shot = [&](const char* name) { return (dir.path() / name).string(); };
    std::ofstream(dir.path() / "ads.txt")
        // Loads take half a second of real time in a window, however fast the frames come.
        << "wait-scene MainMenu\nframes 60\ntap MainMenu(Clone)/Privacypolicy/Card/btnAccept\nseconds 2\n"
        << "screenshot " << shot("menu.png") << "\n"
        << "tap MainMenu(Clone)/Side/btnPlay\nframes 5\n"
        << "tap CharacterSelection(Clone)/winCusomization/Card/btnPlay\nframes 10\n"
        << "screenshot " << shot("interstitial.png")
        << "\n"
        // Start is pressed on the frame the interstitial closes (a script's clicks take no frame),
        // so the loading window asks for one while none is loaded and shows its banners only; its
        // first frame is taken, as the mission scene may be ready a few frames later.
        << "click AdOverlay/Screen/btnClose\nclick MapSelection(Clone)/winMissions/btnStart\nframes 1\n"
        << "screenshot " << shot("loading.png") << "\n";
    GameRun run = Kestrova("--ads-fill 1,0 --data-dir " + dir.path().string() + " --script " +
                           (dir.path() / "ads.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Shot menu = Load(shot("menu.png"));
    ASSERT_FALSE(menu.rgba.empty());
    EXPECT_TRUE(IsStrip(menu.At(0.5, 10.0 / 720))) << "the top banner at the top centre";
    const auto free = menu.At(0.5, 69.0 / 720);
    EXPECT_FALSE(IsStrip(free)) << "the FREE +200 button below it stays in sight";
    EXPECT_GT(free[2], free[1] + 40) << "and purple";

    Shot ad = Load(shot("interstitial.png"));
    ASSERT_FALSE(ad.rgba.empty());
    const auto video = ad.At(0.5, 0.62);
    EXPECT_GT(video[2], video[0] + 50) << "the interstitial's video frame fills the middle";
    EXPECT_FALSE(IsStrip(ad.At(0.5, 10.0 / 720))) << "and covers the banner";

    Shot loading = Load(shot("loading.png"));
    ASSERT_FALSE(loading.rgba.empty());
    EXPECT_TRUE(IsStrip(loading.At(0.05, 0.95))) << "the rectangle banner at the bottom left";
    EXPECT_TRUE(IsStrip(loading.At(0.05, 10.0 / 720))) << "the top banner at the top left";
    EXPECT_FALSE(IsStrip(loading.At(0.5, 10.0 / 720)));
}

} // namespace

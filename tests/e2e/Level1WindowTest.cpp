// Level1 in a real window (run under xvfb-run by the `window` CTest test): walk up to the old stag,
// press the check key, and the screenshot shows the health bars, the dialogue and the controls tip.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <fstream>

namespace {

struct Rgb {
    int r, g, b;
};

TEST(WindowSmoke, Level1ShowsBarsDialogueAndTip) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the window test runs these under xvfb-run)";
    engine::test::TempDir dir;
    const auto shot = dir.path() / "level1.png", dump = dir.path() / "level1.json",
               script = dir.path() / "s.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the game starts. The dump and the screenshot follow the same 120-frame wait, so both
    // show the open dialogue.
    std::ofstream(script) << "frames 30\nhold w 2.0\nframes 5\npress e\nframes 120\ndump " << dump.string()
                          << "\nscreenshot " << shot.string() << "\nquit\n";
    GameRun r = Kestrova("--scene Level1 --data-dir " + dir.path().string() + " --script " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    const nlohmann::json world = nlohmann::json::parse(in)["world"];
    // Stops here on null, because looking up "speaker" in a const null value would throw.
    ASSERT_FALSE(world["dialogue"].is_null()) << "the check key opened the stag's dialogue";
    EXPECT_EQ(world["dialogue"]["speaker"], "Old Stag");
    EXPECT_GE(world["monsters"].size(), 3u);

    int w = 0, h = 0, channels = 0;
    // The final 3 forces three bytes per pixel whatever the PNG stores; `channels` receives the
    // file's own count.
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(px, nullptr);
    // Rows run from the top without padding: at(200, 52) in a 1280-wide image starts at byte (52 *
    // 1280 + 200) * 3 = 200280. Nothing checks the bounds.
    auto at = [&](int x, int y) {
        const unsigned char* p = px + (size_t(y) * size_t(w) + size_t(x)) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    // The sample points below are fixed for this size, so it must hold before any pixel is read.
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // Rgb holds copies, so the image can be freed before the checks.
    const Rgb health = at(200, 52), tip = at(1272, 420), dialogue = at(300, 575);
    stbi_image_free(px);
    // Green must be low too, or a white pixel would pass as red.
    EXPECT_TRUE(health.r > 150 && health.g < 110) << "red health bar: " << health.r << "," << health.g;
    EXPECT_TRUE(tip.r < 70 && tip.g < 80 && tip.b < 70)
        << "dark tip: " << tip.r << "," << tip.g << "," << tip.b;
    EXPECT_TRUE(dialogue.r < 70 && dialogue.g < 80)
        << "dark dialogue panel: " << dialogue.r << "," << dialogue.g;
}

} // namespace

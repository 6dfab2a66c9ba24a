// The desktop player's choices from outside the game: a rebinding survives a restart, the window
// opens at a size or fullscreen given for one run, and bad sizes are refused.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    // The 24 bytes read are the 8-byte PNG signature, the 4-byte length and 4-byte type of the
    // first chunk, then width at offset 16 and height at 20.
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing file or one shorter than 24 bytes fails the read and gives 0 by 0, which matches
    // no size expected below.
    if (!in) return {0, 0};
    // PNG stores integers with the high byte first: a width of 1920 has the bytes 0, 0, 7, 128,
    // and 7 * 256 + 128 = 1920.
    auto be = [&](int at) {
        return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | int(h[at + 3]);
    };
    return {be(16), be(20)};
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    // A variable that is set but empty counts as no display.
    return d && *d;
}

const std::string kControls = "Settings(Clone)/Shade/Card/PageControls";

TEST(DesktopRestart, ARebindingMadeInTheControlsPageSurvivesAQuitAndAFreshStart) {
    engine::test::TempDir dir;
    auto first = dir.path() / "first.txt", second = dir.path() / "second.txt";
    // The stream is a temporary, so the script is flushed and closed at the end of the statement,
    // before the game reads it.
    std::ofstream(first) << "wait-scene MainMenu\nframes 5\n"
                            "click MainMenu(Clone)/Privacypolicy/Card/btnAccept\n"
                            "click MainMenu(Clone)/Side/btnSettings\n"
                            "click Settings(Clone)/Shade/Card/tabControls\n"
                            "click "
                         << kControls
                         << "/Run/Key\n"
                            "press r\nframes 2\n"
                            "expect-text "
                         << kControls
                         << "/Run/Key/Text R\n"
                            "quit\n";
    GameRun r1 = Kestrova("--headless --data-dir " + dir.path().string() + " --script " + first.string());
    ASSERT_EQ(r1.exitCode, 0) << r1.output;
    // The stored preference is checked before the settings open, so a failure tells a lost value
    // apart from a label that is merely drawn wrong.
    std::ofstream(second) << "wait-scene MainMenu\nframes 5\n"
                             "expect-pref BindingRun r|joystick button 4\n"
                             "click MainMenu(Clone)/Side/btnSettings\n"
                             "click Settings(Clone)/Shade/Card/tabControls\n"
                             "frames 2\n"
                             "expect-text "
                          << kControls
                          << "/Run/Key/Text R\n"
                             "quit\n";
    // The data folder is all that this run shares with the first, so the binding can only come
    // from there.
    GameRun r2 = Kestrova("--headless --data-dir " + dir.path().string() + " --script " + second.string());
    ASSERT_EQ(r2.exitCode, 0) << r2.output;
}

TEST(DesktopRestart, AWindowSizeThatIsNoSizeIsRefused) {
    // In order: no height, no separator, well formed but still refused, no digits, and a third
    // number.
    for (const char* bad : {"12x", "1920", "100x100", "axb", "1920x1080x3"}) {
        GameRun r = Kestrova(std::string("--window ") + bad);
        EXPECT_EQ(r.exitCode, 2) << bad << "\n" << r.output;
        EXPECT_NE(r.output.find("--window needs a size WxH"), std::string::npos) << r.output;
    }
    // Fullscreen together with headless is refused with the same exit code as a bad size.
    GameRun r = Kestrova("--headless --fullscreen");
    EXPECT_EQ(r.exitCode, 2) << r.output;
}

TEST(WindowSmokeDesktop, TheWindowOpensAtTheAskedSizeOrFullscreenForOneRun) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the window test runs this under xvfb-run)";
    engine::test::TempDir dir;
    const std::string data = " --data-dir " + dir.path().string();
    auto big = dir.path() / "big.png";
    GameRun r =
        Kestrova("--window 1920x1080 --scene MainMenu --frames 10 --screenshot " + big.string() + data);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(PngSize(big), std::make_pair(1920, 1080));
    // Fullscreen fills the (1280 × 720) virtual screen whatever the window size.
    auto full = dir.path() / "full.png";
    // 800x600 differs from the expected 1280x720, so the check cannot pass by the window size
    // alone.
    r = Kestrova("--window 800x600 --fullscreen --scene MainMenu --frames 10 --screenshot " + full.string() +
                 data);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(PngSize(full), std::make_pair(1280, 720));
    // Neither was stored: the next plain start has the remembered (default) size.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "window.json"));
}

} // namespace

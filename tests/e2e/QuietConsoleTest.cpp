// The console shows the game's own log lines only: no sound-driver chatter when there is no sound
// card, headless or in a window (the window case runs under xvfb-run with the `window` test).
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

namespace {

void ExpectOnlyGameLines(const std::string& output) {
    static const std::regex own(R"(^\[(trace|debug|info|warning|error|critical)\] .*)");
    std::istringstream lines(output);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(std::regex_match(line, own)) << "not a line of the game's own: " << line;
    }
    EXPECT_GT(count, 0);
}

} // namespace

TEST(QuietConsole, AHeadlessRunPrintsOnlyTheGamesLines) {
    engine::test::TempDir dir;
    GameRun r = Kestrova("--headless --frames 30 --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectOnlyGameLines(r.output);
}

TEST(WindowSmokeQuietConsole, AWindowedRunWithoutASoundCardPrintsOnlyTheGamesLines) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the window test runs this under xvfb-run)";
    engine::test::TempDir dir;
    GameRun r = Kestrova("--frames 30 --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectOnlyGameLines(r.output);
}

// Replays of whole runs in the kestrova executable: a recorded mission plays back twice to the
// recorded end state; a replay of other content data or another version is refused; the
// bug-report key's replay plays back to the moment it was pressed; a window run replays headless.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::test::TempDir;

// The digest a playback or a recording printed ("end state 0123...").
std::string Digest(const std::string& output) {
    std::smatch m;
    static const std::regex end("end state ([0-9a-f]{16})");
    return std::regex_search(output, m, end) ? m[1].str() : "";
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReplayRuns, AMissionPlaysBackTwiceToTheRecordedEndState) {
    TempDir dir;
    const fs::path replay = dir.path() / "mission.replay";
    const GameRun recorded = Kestrova("--headless --autoplay --scene Gameplay --data-dir " +
                                      (dir.path() / "saves").string() + " --record " + replay.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_NE(recorded.output.find("won"), std::string::npos) << recorded.output;
    const std::string digest = Digest(recorded.output);
    ASSERT_FALSE(digest.empty()) << recorded.output;
    const std::string savesAfter = Read(dir.path() / "saves" / "saveload.json");

    for (int playback = 1; playback <= 2; ++playback) {
        SCOPED_TRACE(playback);
        const GameRun played = Kestrova("--headless --replay " + replay.string());
        EXPECT_EQ(played.exitCode, 0) << played.output;
        EXPECT_EQ(Digest(played.output), digest) << played.output;
        EXPECT_NE(played.output.find("the same as recorded"), std::string::npos) << played.output;
    }
    // The playbacks ran on a scratch copy: the player's saves are as the recording left them.
    EXPECT_EQ(Read(dir.path() / "saves" / "saveload.json"), savesAfter);
}

TEST(ReplayRuns, AReplayOfOtherContentOrAnotherVersionIsRefusedInOneLine) {
    TempDir dir;
    const fs::path replay = dir.path() / "short.replay";
    std::ofstream(dir.path() / "script.txt") << "frames 30\nhold d 0.5\nquit\n";
    const GameRun recorded =
        Kestrova("--headless --scene Gameplay --data-dir " + (dir.path() / "saves").string() + " --script " +
                 (dir.path() / "script.txt").string() + " --record " + replay.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

    // The same content, copied elsewhere, is the same content; one changed value is not.
    const char* source = std::getenv("KESTROVA_CONTENT_DIR");
    const fs::path content = dir.path() / "content";
    fs::copy(source ? fs::path(source) : fs::path(KESTROVA_SOURCE_DIR) / "content" / "data", content);
    const std::string env = "KESTROVA_CONTENT_DIR=" + content.string() + " ";
    EXPECT_EQ(Kestrova("--headless --replay " + replay.string(), env).exitCode, 0);
    std::string hunt = Read(content / "hunt.json");
    hunt.insert(hunt.rfind('}'), " ");
    std::ofstream(content / "hunt.json") << hunt;
    GameRun other = Kestrova("--headless --replay " + replay.string(), env);
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_NE(other.output.find("was recorded on other content data"), std::string::npos) << other.output;
    EXPECT_EQ(std::count(other.output.begin(), other.output.end(), '\n'), 1) << other.output;

    std::string text = Read(replay);
    text.replace(text.find("version "), text.find('\n', text.find("version ")) - text.find("version "),
                 "version 9.9.9");
    std::ofstream(replay) << text;
    other = Kestrova("--headless --replay " + replay.string());
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_NE(other.output.find("was recorded by Kestrova 9.9.9"), std::string::npos) << other.output;
}

TEST(ReplayRuns, TheBugReportKeysReplayPlaysBackToTheMomentItWasPressed) {
    TempDir dir;
    const fs::path saves = dir.path() / "saves";
    // Walk about, report, then walk on: the report must hold the state at the key press.
    std::ofstream(dir.path() / "script.txt") << "frames 20\npress return\nhold w 1\nhold a 0.5\npress f9\n"
                                                "hold d 1\nquit\n";
    const GameRun run =
        Kestrova("--headless --scene Gameplay --data-dir " + saves.string() + " --script " +
                 (dir.path() / "script.txt").string() + " --record " + (dir.path() / "all.replay").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("Bug report saved: "), std::string::npos) << run.output;
    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(saves / "bug-reports"))
        reports.push_back(entry.path());
    ASSERT_EQ(reports.size(), 1u);
    const GameRun played = Kestrova("--headless --replay " + reports[0].string());
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("the same as recorded"), std::string::npos) << played.output;
    EXPECT_NE(Digest(played.output), Digest(run.output))
        << "the report ends at the key, before the last walk";
}

TEST(WindowSmokeReplay, AWindowRunPlaysBackHeadlessToTheWindowsEndState) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (the window test runs this under xvfb-run)";
    TempDir dir;
    const fs::path replay = dir.path() / "window.replay";
    // The window's own key events, on its real clock: a walk with a turn and a run.
    std::ofstream(dir.path() / "script.txt")
        << "frames 20\npress return\nhold w 1\ndown left shift\nhold d 1\n"
           "release left shift\nquit\n";
    const GameRun recorded =
        Kestrova("--scene Gameplay --window 1280x720 --data-dir " + (dir.path() / "saves").string() +
                 " --script " + (dir.path() / "script.txt").string() + " --record " + replay.string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    EXPECT_NE(Read(replay).find("clock real"), std::string::npos);
    const GameRun played = Kestrova("--headless --replay " + replay.string());
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(Digest(played.output), Digest(recorded.output)) << recorded.output << played.output;
}

} // namespace

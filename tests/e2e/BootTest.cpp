// Whole-program runs of the kestrova executable: boot to the menu, scripts, exit codes.
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

// Runs the kestrova executable and judges it from outside, by its exit code, its printed output
// and the files it leaves in the data folder. Scripts are written into a temporary folder first
// and then passed to a run. Runs that share a folder hand stored values on to each other, so their
// order within a test matters. The codes expected are 0 for success, 1 for a failed script step, 2
// for refused arguments and 3 when the game or its statistics cannot start from what they are
// given. A file that cannot be read comes back as an empty string, so searches in it find nothing.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held, which lets a test reuse one script name. The temporary stream
// closes at the end of the statement, so a game started next reads the whole text.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

TEST(Boot, HeadlessRunLoadsTheMenuBehindTheSplashProgress) {
    engine::test::TempDir dir;
    // No script is given, so the frame limit is what ends the run.
    GameRun r = Kestrova("--headless --frames 300 --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string log = ReadFile(dir.path() / "kestrova.log");
    EXPECT_NE(log.find("Scene loaded: Splash"), std::string::npos) << log;
    EXPECT_NE(log.find("Loading MainMenu: 90%"), std::string::npos) << log;
    EXPECT_NE(log.find("Scene loaded: MainMenu"), std::string::npos) << log;
    // A missing text is found at npos, the largest position. A missing 90% line would fail here,
    // but a missing scene line would pass, so the checks above are needed as well.
    EXPECT_LT(log.find("Loading MainMenu: 90%"), log.find("Scene loaded: MainMenu"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite3"));
}

TEST(Boot, APreferenceWrittenByAScriptIsReadBackByTheNextRun) {
    engine::test::TempDir dir;
    WriteFile(dir.path() / "write.txt", "wait-scene MainMenu\npref TestKey int 7\nquit\n");
    WriteFile(dir.path() / "read.txt", "expect-pref TestKey 7\nexpect-pref Missing 1\n");
    std::string common = "--headless --data-dir " + dir.path().string() + " --script ";
    GameRun w = Kestrova(common + (dir.path() / "write.txt").string());
    ASSERT_EQ(w.exitCode, 0) << w.output;
    GameRun r = Kestrova(common + (dir.path() / "read.txt").string());
    EXPECT_EQ(r.exitCode, 1) << r.output; // the second expectation fails, on purpose
    EXPECT_NE(r.output.find("script line 2"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("script line 1"), std::string::npos) << r.output;
}

TEST(Boot, ScriptFailuresNameTheLine) {
    engine::test::TempDir dir;
    WriteFile(dir.path() / "s.txt", "frames 2\n# a comment\n\nclick Nowhere/Button\n");
    GameRun r = Kestrova("--headless --data-dir " + dir.path().string() + " --script " +
                         (dir.path() / "s.txt").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("script line 4: click Nowhere/Button: no object at 'Nowhere/Button'"),
              std::string::npos)
        << r.output;
}

TEST(Boot, ExpectTextIsExactAndExpectTextContainsMatchesPart) {
    engine::test::TempDir dir;
    const std::string press = "frames 3\ntap Canvas/WidgetPanel/PressButton\n";
    const std::string label = "Canvas/WidgetPanel/PressCount ";
    // After one press the label reads "Pressed 1 time". The shorter "Pressed 1" therefore fails
    // the exact check and passes the contains check, and "Pressed 1 times" fails for its extra
    // letter.
    const struct {
        std::string script;
        int code;
    } cases[] = {
        {press + "expect-text " + label + "Pressed 1 time\n", 0},
        {press + "expect-text " + label + "Pressed 1\n", 1},
        {press + "expect-text " + label + "Pressed 1 times\n", 1},
        {press + press + "expect-text " + label + "Pressed 2 time\n", 1}, // the label says "times"
        {press + press + "expect-text " + label + "Pressed 2 times\n", 0},
        {press + "expect-text-contains " + label + "Pressed 1\n", 0},
        {press + "expect-text-contains " + label + "Pressed 2\n", 1},
    };
    // The cases share one data folder, yet each expects its count to start from zero, so presses
    // must not be stored between runs.
    for (const auto& c : cases) {
        WriteFile(dir.path() / "s.txt", c.script);
        GameRun r = Kestrova("--headless --scene Showcase --data-dir " + dir.path().string() + " --script " +
                             (dir.path() / "s.txt").string());
        EXPECT_EQ(r.exitCode, c.code) << c.script << r.output;
        // The message must quote the label's real text, which proves that the comparison failed
        // and not the tap or the search for the object.
        if (c.code == 1) {
            EXPECT_NE(r.output.find("text is 'Pressed "), std::string::npos) << r.output;
        }
    }
}

TEST(Boot, DumpHoldsSceneObjectsPreferencesAndLog) {
    engine::test::TempDir dir;
    auto dump = dir.path() / "state.json";
    // The script has no quit: reaching its end also ends the game, with code 0.
    WriteFile(dir.path() / "s.txt",
              "wait-scene MainMenu\npref Volume float 0.1\ndump " + dump.string() + "\n");
    GameRun r = Kestrova("--headless --data-dir " + dir.path().string() + " --script " +
                         (dir.path() / "s.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string text = ReadFile(dump);
    EXPECT_NE(text.find("\"scene\": \"MainMenu\""), std::string::npos);
    EXPECT_NE(text.find("\"ScreenManager\""), std::string::npos);
    EXPECT_NE(text.find("\"Volume\""), std::string::npos);
    // The float is dumped as the quoted text 0.1, not widened to a double such as
    // 0.10000000149011612.
    EXPECT_NE(text.find("\"0.1\""), std::string::npos);
    EXPECT_NE(text.find("Scene loaded: MainMenu"), std::string::npos);
}

TEST(Boot, ExitCodesForBadArgumentsAndDataFolders) {
    engine::test::TempDir dir;
    // A plain file in the place of a parent folder, so that the path file/sub below cannot be
    // created as a data folder.
    WriteFile(dir.path() / "file", "not a folder");
    // The text in says need only be part of the output, so the version case matches the program's
    // name and a space without pinning a number.
    struct Case {
        std::string args;
        int code;
        std::string says;
    } cases[] = {
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--frames", 2, "--frames needs"},
        {"--frames -3", 2, "--frames needs a whole number"},
        {"--seed x", 2, "--seed needs"},
        {"--headless --scene Nowhere --data-dir " + dir.path().string(), 2, "no scene named 'Nowhere'"},
        {"--headless --frames 1 --data-dir " + (dir.path() / "file" / "sub").string(), 3, "data folder"},
        {"--help", 0, "Usage: kestrova"},
        {"--version", 0, "kestrova "},
    };
    for (const Case& c : cases) {
        GameRun r = Kestrova(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Boot, WithoutADisplayTheWindowedGameSaysSoAndExits) {
    engine::test::TempDir dir;
    // The prefix removes both display variables for this one run, so the result is the same on a
    // desktop as on a machine without a screen.
    GameRun r =
        Kestrova("--frames 1 --data-dir " + dir.path().string(), "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(Boot, StatsCountEventsPerName) {
    engine::test::TempDir dir;
    // Nothing has run in this folder yet, and that is an error. After a run that recorded no
    // events, the same command succeeds and says so.
    GameRun none = Kestrova("--stats --data-dir " + dir.path().string());
    EXPECT_EQ(none.exitCode, 3) << none.output;
    ASSERT_EQ(Kestrova("--headless --frames 200 --data-dir " + dir.path().string()).exitCode, 0);
    GameRun r = Kestrova("--stats --data-dir " + dir.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("No analytics events recorded."), std::string::npos) << r.output;

    // Into mission 0, Restart from the pause popup, Home, and into the mission again.
    const std::string start =
        "click MainMenu(Clone)/Side/btnPlay\nframes 2\n"
        "click CharacterSelection(Clone)/winCusomization/Card/btnPlay\nframes 2\n"
        "click MapSelection(Clone)/winMissions/btnStart\nwait-scene Gameplay\nframes 5\n";
    WriteFile(dir.path() / "s.txt", "wait-scene MainMenu\nframes 5\n"
                                    "click MainMenu(Clone)/Privacypolicy/Card/btnAccept\nframes 2\n" +
                                        start +
                                        "press Escape\nframes 2\nclick Pause Popup(Clone)/Window/btnRetart\n"
                                        "frames 5\npress Escape\nframes 2\n"
                                        "click Pause Popup(Clone)/Window/btnHome\nwait-scene MainMenu\n"
                                        "frames 5\n" +
                                        start + "quit\n");
    GameRun play = Kestrova("--headless --data-dir " + dir.path().string() + " --script " +
                            (dir.path() / "s.txt").string());
    ASSERT_EQ(play.exitCode, 0) << play.output;
    GameRun table = Kestrova("--stats --data-dir " + dir.path().string());
    EXPECT_EQ(table.exitCode, 0) << table.output;
    // The whole output is compared, so the columns and the order count too: names are in byte
    // order, with capitals before small letters. Restart and Home are each clicked once, and the
    // restart adds no further loading event.
    EXPECT_EQ(table.output, "event                count\n"
                            "BacktoMainMenu       1\n"
                            "MapSelection         2\n"
                            "loading..togameplay  2\n"
                            "restartmission       1\n");
}

} // namespace

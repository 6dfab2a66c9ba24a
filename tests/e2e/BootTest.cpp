// Whole-program runs of the kestrova executable: boot to the menu, scripts, exit codes.
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Outcome {
    int exitCode;
    std::string output; // stdout and stderr together
};

// Runs the game with arguments that tests control (no outside input reaches the shell).
Outcome Kestrova(const std::string& args, const std::string& environment = "") {
    std::string command = environment + std::string(KESTROVA_BINARY) + " " + args + " 2>&1";
    Outcome r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.output.append(buffer.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

TEST(Boot, HeadlessRunLoadsTheMenuBehindTheSplashProgress) {
    engine::test::TempDir dir;
    Outcome r = Kestrova("--headless --frames 300 --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string log = ReadFile(dir.path() / "kestrova.log");
    EXPECT_NE(log.find("Scene loaded: Splash"), std::string::npos) << log;
    EXPECT_NE(log.find("Loading MainMenu: 90%"), std::string::npos) << log;
    EXPECT_NE(log.find("Scene loaded: MainMenu"), std::string::npos) << log;
    EXPECT_LT(log.find("Loading MainMenu: 90%"), log.find("Scene loaded: MainMenu"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite3"));
}

TEST(Boot, APreferenceWrittenByAScriptIsReadBackByTheNextRun) {
    engine::test::TempDir dir;
    WriteFile(dir.path() / "write.txt", "wait-scene MainMenu\npref TestKey int 7\nquit\n");
    WriteFile(dir.path() / "read.txt", "expect-pref TestKey 7\nexpect-pref Missing 1\n");
    std::string common = "--headless --data-dir " + dir.path().string() + " --script ";
    Outcome w = Kestrova(common + (dir.path() / "write.txt").string());
    ASSERT_EQ(w.exitCode, 0) << w.output;
    Outcome r = Kestrova(common + (dir.path() / "read.txt").string());
    EXPECT_EQ(r.exitCode, 1) << r.output; // the second expectation fails, on purpose
    EXPECT_NE(r.output.find("script line 2"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("script line 1"), std::string::npos) << r.output;
}

TEST(Boot, ScriptFailuresNameTheLine) {
    engine::test::TempDir dir;
    WriteFile(dir.path() / "s.txt", "frames 2\n# a comment\n\nclick Nowhere/Button\n");
    Outcome r = Kestrova("--headless --data-dir " + dir.path().string() + " --script " +
                         (dir.path() / "s.txt").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("script line 4: click Nowhere/Button: no object at 'Nowhere/Button'"),
              std::string::npos)
        << r.output;
}

TEST(Boot, DumpHoldsSceneObjectsPreferencesAndLog) {
    engine::test::TempDir dir;
    auto dump = dir.path() / "state.json";
    WriteFile(dir.path() / "s.txt",
              "wait-scene MainMenu\npref Volume float 0.1\ndump " + dump.string() + "\n");
    Outcome r = Kestrova("--headless --data-dir " + dir.path().string() + " --script " +
                         (dir.path() / "s.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string text = ReadFile(dump);
    EXPECT_NE(text.find("\"scene\": \"MainMenu\""), std::string::npos);
    EXPECT_NE(text.find("\"ScreenManager\""), std::string::npos);
    EXPECT_NE(text.find("\"Volume\""), std::string::npos);
    EXPECT_NE(text.find("\"0.1\""), std::string::npos);
    EXPECT_NE(text.find("Scene loaded: MainMenu"), std::string::npos);
}

TEST(Boot, ExitCodesForBadArgumentsAndDataFolders) {
    engine::test::TempDir dir;
    WriteFile(dir.path() / "file", "not a folder");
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
        Outcome r = Kestrova(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

TEST(Boot, WithoutADisplayTheWindowedGameSaysSoAndExits) {
    engine::test::TempDir dir;
    Outcome r =
        Kestrova("--frames 1 --data-dir " + dir.path().string(), "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

TEST(Boot, StatsCountEventsPerName) {
    engine::test::TempDir dir;
    Outcome none = Kestrova("--stats --data-dir " + dir.path().string());
    EXPECT_EQ(none.exitCode, 3) << none.output;
    ASSERT_EQ(Kestrova("--headless --frames 200 --data-dir " + dir.path().string()).exitCode, 0);
    Outcome r = Kestrova("--stats --data-dir " + dir.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("No analytics events recorded."), std::string::npos) << r.output;
}

} // namespace

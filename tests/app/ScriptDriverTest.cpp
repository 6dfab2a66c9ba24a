// The script driver's command table: what --help lists, and how a script runs through it.
#include "app/ScriptDriver.h"

#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ScriptDriverCommands, HelpListsEveryCommandWithItsArgumentsAndAGameCommandOnce) {
    ScriptDriver::AddCommand("test-echo", "WORD", "first help",
                             [](const std::string&, std::string&) { return true; });
    // The table is static and outlives a test. Adding the same name twice must leave one entry
    // holding the second help text.
    ScriptDriver::AddCommand("test-echo", "WORD", "fail unless WORD is said back",
                             [](const std::string&, std::string&) { return true; });
    const std::string help = ScriptDriver::CommandHelp();
    for (const ScriptDriver::CommandInfo& c : ScriptDriver::Commands()) {
        SCOPED_TRACE(c.name);
        // This rebuilds the left column as the help prints it: two spaces, the name, the arguments
        // if there are some, and at least two spaces before the description. For the command above
        // that is "  test-echo WORD  ".
        const std::string left = "  " + c.name + (c.arguments.empty() ? "" : " " + c.arguments) + "  ";
        EXPECT_NE(help.find(left), std::string::npos);
        EXPECT_FALSE(c.help.empty());
        EXPECT_TRUE(c.run);
    }
    EXPECT_NE(help.find("fail unless WORD is said back"), std::string::npos);
    EXPECT_EQ(help.find("first help"), std::string::npos) << "a name added again replaces the command";
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 100u) << line;
}

// One script with its expected outcome. The frame count shows how far the script got, and failure
// is compared only when ok is false.
struct ScriptCase {
    const char* script;
    bool ok;
    int frames;          // frames run
    const char* failure; // part of the failure, when it fails
};

class ScriptDriverRun : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        // A game command runs through the same table as the built-in ones.
        ScriptDriver::AddCommand("test-say", "WORD", "fail unless WORD is \"yes\"",
                                 [](const std::string& rest, std::string& why) {
                                     if (rest == "yes") return true;
                                     why = "said " + rest;
                                     return false;
                                 });
    }
    // Quitting is application-wide state, so it is reset here to keep the script with "quit" from
    // affecting the cases after it.
    void TearDown() override { engine::Application::ResetQuit(); }
};

TEST_P(ScriptDriverRun, RunsTheTableAndStopsAtTheFirstFailure) {
    const ScriptCase& c = GetParam();
    int frames = 0;
    // The driver advances the game only through this callback, so a counter can stand in for the
    // engine.
    ScriptDriver driver([&] { ++frames; });
    std::istringstream in(c.script);
    // Loading succeeds even for scripts with unknown commands or bad arguments; those failures
    // appear when Run reaches the line.
    ASSERT_TRUE(driver.Load(in, nullptr));
    EXPECT_EQ(driver.Run(), c.ok) << driver.failure();
    EXPECT_EQ(frames, c.frames);
    if (!c.ok) {
        EXPECT_NE(driver.failure().find(c.failure), std::string::npos) << driver.failure();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptDriverRun,
                         ::testing::Values(ScriptCase{"# a comment\n\nframes 3\n  frames 2  \n", true, 5, ""},
                                           ScriptCase{"frames 2\nfly away\nframes 4\n", false, 2,
                                                      "script line 2: fly away: unknown command 'fly'"},
                                           ScriptCase{"frames -1\n", false, 0,
                                                      "needs a whole number of frames"},
                                           ScriptCase{"press nokey\n", false, 0, "unknown key 'nokey'"},
                                           ScriptCase{"frames 1\nquit\nframes 9\n", true, 1, ""},
                                           ScriptCase{"test-say yes\nframes 1\ntest-say no\n", false, 1,
                                                      "line 3: test-say no: said no"}));

} // namespace

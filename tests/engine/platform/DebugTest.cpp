/*
 * Checks the logger's outputs through its static interface: a short list of recent lines, a
 * separate run of lines since the last mark, and a log file. Messages enter with a level, and the
 * captured lists show them as the level in brackets followed by the text. This state belongs to
 * the process, not to a test object, so the fixture clears or restores it around each test.
 */
#include "engine/platform/Debug.h"

#include "tests/engine/platform/TempDir.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

namespace engine {
namespace {

class DebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleLevel(spdlog::level::off);
        // Lines logged by earlier tests in the same process would otherwise stand at the front of
        // the list.
        Debug::ClearCapture();
    }
    void TearDown() override {
        Debug::CloseLogFile();
        Debug::SetConsoleLevel(spdlog::level::info);
    }
};

TEST_F(DebugTest, CaptureHoldsLevelAndMessage) {
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::Log("score {} of {}", 3, "ten");
    Debug::LogWarning("braces {{}} {} in formats", "survive");
    // Without arguments the text is taken literally, so braces in it are neither parsed nor an
    // error.
    Debug::Log("no {} formatting without arguments");
    const std::vector<std::string> expected = {"[info] plain",
                                               "[warning] careful",
                                               "[error] broken",
                                               "[info] score 3 of ten",
                                               "[warning] braces {} survive in formats",
                                               "[info] no {} formatting without arguments"};
    EXPECT_EQ(Debug::CapturedLines(), expected);
}

TEST_F(DebugTest, RecentLinesKeepTheNewest200) {
    for (int i = 0; i < 250; ++i)
        Debug::Log("line {}", i);
    const auto lines = Debug::CapturedLines();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_EQ(lines.front(), "[info] line 50");
    EXPECT_EQ(lines.back(), "[info] line 249");
}

TEST_F(DebugTest, MarkStartsAFreshRunThatIsCappedAtTheOldestEnd) {
    Debug::Log("before");
    Debug::Mark();
    EXPECT_TRUE(Debug::LinesSinceMark().empty());
    Debug::LogWarning("after");
    EXPECT_EQ(Debug::LinesSinceMark(), std::vector<std::string>{"[warning] after"});
    EXPECT_EQ(Debug::CapturedLines().front(), "[info] before");

    Debug::Mark();
    // Five more than the cap of 10000, so n0 to n4 fall out and n5 leads.
    for (int i = 0; i < 10005; ++i)
        Debug::Log("n{}", i);
    const auto lines = Debug::LinesSinceMark();
    ASSERT_EQ(lines.size(), 10000u);
    EXPECT_EQ(lines.front(), "[info] n5");
    EXPECT_EQ(lines.back(), "[info] n10004");
}

TEST_F(DebugTest, LogFileHasTimestampsAndIsFlushedOnWarnings) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(Debug::OpenLogFile(dir.path(), &error)) << error;
    Debug::Log("hello");
    Debug::LogWarning("wolf at {}", 12);

    // Read before closing: the warning must already be on disk.
    std::ifstream in(dir.path() / "kestrova.log");
    std::stringstream text;
    text << in.rdbuf();
    const std::regex line(
        R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[(info|warning)\] (hello|wolf at 12)\n)");
    const std::string content = text.str();
    // A default-built regex iterator is the end, so the distance is the number of matches: one
    // info line and one warning line.
    EXPECT_EQ(
        std::distance(std::sregex_iterator(content.begin(), content.end(), line), std::sregex_iterator()), 2)
        << content;

    Debug::CloseLogFile();
    std::ofstream(dir.path() / "plain-file") << "x";
    EXPECT_FALSE(Debug::OpenLogFile(dir.path() / "plain-file" / "kestrova.log", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(DebugTest, ConcurrentLoggingLosesNoLine) {
    Debug::Mark();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                Debug::Log("t{} {}", t, i);
        });
    }
    for (auto& th : threads)
        th.join();
    // 4 threads with 500 lines each give 2000, below the 10000 kept since a mark, so a shortfall
    // would mean a lost line and not trimming.
    EXPECT_EQ(Debug::LinesSinceMark().size(), 2000u);
}

} // namespace
} // namespace engine

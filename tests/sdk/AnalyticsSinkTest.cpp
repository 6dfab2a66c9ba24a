// The local analytics store: events counted by name, a store from before analytics existed, and
// nothing claimed as recorded without a store.
#include "sdk/AnalyticsSink.h"

#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Counts = std::vector<std::pair<std::string, int64_t>>;

// The store belongs to the static PlayerPrefs, not to the fixture, so a test has a store only if
// it calls Open.
class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetConsoleLevel(spdlog::level::off); }
    void TearDown() override {
        // Closed here because the members are destroyed after TearDown: the store must let go of
        // its files before the temporary folder is removed.
        engine::PlayerPrefs::Close();
        engine::Debug::SetConsoleLevel(spdlog::level::info);
    }
    void Open() {
        std::string error;
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path(), &error)) << error;
    }
    engine::test::TempDir dir;
};

TEST_F(AnalyticsSinkTest, EventsAreCountedByNameAndSurviveReopening) {
    Open();
    ASSERT_TRUE(sdk::AnalyticsSink::Initialize());
    // The whole string is the name, "==0" included. The number beside it does not split the count:
    // 12.5 and 41.0 both go to the same name.
    EXPECT_TRUE(sdk::AnalyticsSink::Record("LevelComplete==0", 12.5));
    EXPECT_TRUE(sdk::AnalyticsSink::Record("Levelfailed==1", 30.0));
    EXPECT_TRUE(sdk::AnalyticsSink::Record("LevelComplete==0", 41.0));
    // Reopening the same folder makes the counts come from the disk and not from memory.
    engine::PlayerPrefs::Close();
    Open();
    EXPECT_EQ(sdk::AnalyticsSink::CountsByName(*engine::PlayerPrefs::database()),
              (Counts{{"LevelComplete==0", 2}, {"Levelfailed==1", 1}}));
}

TEST_F(AnalyticsSinkTest, AStoreWithoutTheTableGetsItOnTheFirstEvent) {
    Open();
    // Initialize is not called in this test, so Record itself has to create the table.
    ASSERT_TRUE(engine::PlayerPrefs::database()->Exec("DROP TABLE IF EXISTS analytics"));
    EXPECT_TRUE(sdk::AnalyticsSink::Record("Share", 1.0));
    EXPECT_EQ(sdk::AnalyticsSink::CountsByName(*engine::PlayerPrefs::database()), (Counts{{"Share", 1}}));
}

TEST_F(AnalyticsSinkTest, WithoutAStoreNothingIsClaimedAsRecorded) {
    // Open was not called, so both calls must report failure instead of relying on a database.
    EXPECT_FALSE(sdk::AnalyticsSink::Initialize());
    EXPECT_FALSE(sdk::AnalyticsSink::Record("Share", 1.0));
}

} // namespace

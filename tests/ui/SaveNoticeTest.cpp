// The save notice: shown while the store is locked by another process, with the writes of that
// time kept, and gone by itself once the lock is released and the retry has written them.
#include "ui/SaveNotice.h"

#include "engine/platform/Database.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveStatus.h"
#include "engine/platform/Statement.h"
#include "tests/world/WorldFixture.h"

using namespace engine;

namespace {

class SaveNoticeTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SaveStatus::Reset();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        SaveStatus::Reset();
    }
    std::string Committed(const std::string& key) {
        std::string error;
        auto db = Database::Open(data.path() / "prefs.sqlite3", &error);
        Statement st(*db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1");
        st.BindText(1, key);
        return st.Step() == Statement::StepResult::Row ? st.ColumnText(0) : "absent";
    }
};

TEST_F(SaveNoticeTest, ALockedStoreShowsTheNoticeUntilTheRetryWritesWhatWaited) {
    GameObject::Create("SaveNotice")->AddComponent<SaveNotice>();
    Frames(2);
    EXPECT_EQ(SaveNotice::Text(), "");

    std::string error;
    auto other = Database::Open(data.path() / "prefs.sqlite3", &error);
    ASSERT_TRUE(other && other->Exec("BEGIN IMMEDIATE", &error)) << error;
    PlayerPrefs::SetInt("TotalCoins", 1980);
    Frames(120); // retries while the lock is held fail, and the notice stays
    EXPECT_EQ(SaveNotice::Text().rfind("Progress can't be saved: ", 0), 0u) << SaveNotice::Text();
    EXPECT_EQ(Committed("TotalCoins"), "absent");

    ASSERT_TRUE(other->Exec("ROLLBACK", &error)) << error;
    Frames(70); // one retry later
    EXPECT_EQ(SaveNotice::Text(), "");
    EXPECT_EQ(Committed("TotalCoins"), "1980");
}

} // namespace

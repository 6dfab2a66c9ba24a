// Saves flushed off the main thread: an operation makes no flush on the main thread, Close leaves
// everything on disk, a file the background thread cannot write is reported on the main thread
// and kept in the journal for the next start, and the WAL, kept from rewinding, stays bounded.
#include "engine/platform/BackgroundSync.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveStatus.h"
#include "engine/platform/SlowSync.h"
#include "engine/platform/Statement.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class BackgroundSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleLevel(spdlog::level::off);
        SaveStatus::Reset();
        std::string error;
        PlayerPrefs::SetSaveFiles({"record.json", "SaveSystemData/roster.data"});
        ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
    }
    void TearDown() override {
        PlayerPrefs::Close();
        SlowSync::SetDelayMs(0);
        SaveStatus::Reset();
        Debug::SetConsoleLevel(spdlog::level::info);
    }

    // One value from the store file, through a connection of its own.
    std::string Stored(const std::string& sql) {
        std::string error;
        auto db = Database::Open(dir.path() / "prefs.sqlite3", &error);
        EXPECT_TRUE(db) << error;
        if (!db) return error;
        Statement st(*db, sql);
        return st.Step() == Statement::StepResult::Row ? st.ColumnText(0) : "no row: " + st.error();
    }

    test::TempDir dir;
};

TEST_F(BackgroundSyncTest, AnOperationMakesNoFlushOnTheMainThreadAndCloseLeavesItOnDisk) {
    PlayerPrefs::Close();
    SlowSync::SetDelayMs(1); // SQLite's flushes are counted too (through the wrapping VFS)
    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
    PlayerPrefs::SetInt("Coins", 0); // starts the WAL, whose header is flushed once
    PlayerPrefs::Flush();
    const fs::path record = dir.path() / "record.json";
    for (int i = 1; i <= 3; ++i) {
        const int64_t before = SlowSync::countOnThisThread();
        {
            PlayerPrefs::Batch payment("payment");
            PlayerPrefs::SetInt("Coins", i * 100);
            PlayerPrefs::SaveFile(record, "record " + std::to_string(i));
        }
        EXPECT_EQ(SlowSync::countOnThisThread() - before, 0) << "operation " << i;
        // Flushed and copied into the database in full: the next commit must still not rewind
        // the WAL, which would flush its header on this thread.
        PlayerPrefs::Flush();
        EXPECT_EQ(AtomicFile::Read(record), "record " + std::to_string(i));
    }
    PlayerPrefs::Close();
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite3-wal")) << "a clean close leaves one file";
    EXPECT_EQ(Stored("SELECT value FROM prefs WHERE key = 'Coins'"), "300");
    EXPECT_EQ(Stored("SELECT count(*) FROM save_journal"), "0");
    EXPECT_EQ(AtomicFile::Read(record), "record 3");
}

TEST_F(BackgroundSyncTest, AFileThatCannotBeWrittenIsReportedAndWrittenAtTheNextStart) {
    const fs::path blocker = dir.path() / "SaveSystemData";
    std::ofstream(blocker) << "a file where the folder should be";
    const fs::path roster = blocker / "roster.data";
    {
        PlayerPrefs::Batch purchase("purchase");
        PlayerPrefs::SetInt("Coins", 80);
        PlayerPrefs::SaveFile(roster, "owned: 1");
    }
    PlayerPrefs::Flush();
    EXPECT_FALSE(SaveStatus::ok());
    EXPECT_NE(SaveStatus::lastError().find("SaveSystemData"), std::string::npos) << SaveStatus::lastError();
    PlayerPrefs::SetInt("Kills", 1); // the store takes it, but the file is still not written
    PlayerPrefs::Flush();
    EXPECT_FALSE(SaveStatus::ok()) << "the main thread's success does not hide the background's failure";

    PlayerPrefs::Close();
    EXPECT_EQ(Stored("SELECT count(*) FROM save_journal"), "1") << "the journal still holds the file";
    fs::remove(blocker);
    SaveStatus::Reset();
    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
    EXPECT_EQ(AtomicFile::Read(roster), "owned: 1");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 80);
    EXPECT_TRUE(SaveStatus::ok());
}

// The pin that spares the main thread the WAL's rewind must not let the WAL grow without end.
TEST(BackgroundSync, AWalLongerThanTheLimitIsLetRewind) {
    test::TempDir dir;
    const fs::path file = dir.path() / "store.sqlite3";
    std::string error;
    auto db = Database::Open(file, &error);
    ASSERT_TRUE(db) << error;
    ASSERT_TRUE(db->Exec("PRAGMA synchronous=NORMAL") && db->Exec("PRAGMA wal_autocheckpoint=0") &&
                db->Exec("CREATE TABLE t(v)"));
    constexpr int kLimit = 40;
    BackgroundSync sync(kLimit);
    ASSERT_TRUE(sync.Start(file, &error)) << error;
    Statement insert(*db, "INSERT INTO t VALUES (randomblob(3000))");
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(insert.Step(), Statement::StepResult::Done) << insert.error();
        insert.Reset();
        sync.StoreCommitted();
        sync.Flush();
    }
    sync.Stop();
    const auto walPages = fs::file_size(fs::path(file.string() + "-wal")) / 4096;
    EXPECT_LT(walPages, 2u * kLimit) << "400 commits of a page or more each";
}

} // namespace
} // namespace engine

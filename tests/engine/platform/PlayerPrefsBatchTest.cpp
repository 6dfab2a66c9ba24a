// One operation, one commit: a batch of preferences and files reaches the disk whole, a crash
// between the commit and the files is finished at the next open, and a failed commit is kept and
// written by the next one that succeeds.
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveStatus.h"
#include "engine/platform/Statement.h"
#include "tests/engine/platform/TempDir.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

class PlayerPrefsBatch : public ::testing::Test {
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
        SaveStatus::Reset();
        Debug::SetConsoleLevel(spdlog::level::info);
    }

    // What another connection finds in the store (the committed state).
    std::string Committed(const std::string& key) {
        std::string error;
        auto db = Database::Open(dir.path() / "prefs.sqlite3", &error);
        EXPECT_TRUE(db) << error;
        Statement st(*db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1");
        st.BindText(1, key);
        return st.Step() == Statement::StepResult::Row ? st.ColumnText(0) : "absent";
    }
    // A saved file is put in place by the background thread, right after its commit.
    std::string FileText(const std::string& name) {
        PlayerPrefs::Flush();
        return AtomicFile::Read(dir.path() / name).value_or("absent");
    }

    test::TempDir dir;
};

TEST_F(PlayerPrefsBatch, NothingOfABatchIsOnDiskBeforeItEndsAndAllOfItAfter) {
    PlayerPrefs::SetInt("Coins", 100);
    {
        PlayerPrefs::Batch purchase("purchase");
        PlayerPrefs::SetInt("Coins", 80);
        PlayerPrefs::SaveFile(dir.path() / "record.json", "{\"level\": 2}");
        {
            PlayerPrefs::Batch inner("inner"); // joins the outer one
            PlayerPrefs::SetInt("Owned", 1);
        }
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 80) << "the game reads its own writes at once";
        EXPECT_EQ(Committed("Coins"), "100");
        EXPECT_EQ(Committed("Owned"), "absent");
        EXPECT_EQ(FileText("record.json"), "absent");
        EXPECT_TRUE(PlayerPrefs::HasPending());
    }
    EXPECT_EQ(Committed("Coins"), "80");
    EXPECT_EQ(Committed("Owned"), "1");
    EXPECT_EQ(FileText("record.json"), "{\"level\": 2}");
    EXPECT_FALSE(PlayerPrefs::HasPending());
    EXPECT_TRUE(SaveStatus::ok());
}

TEST_F(PlayerPrefsBatch, FilesOfACommitThatCrashedBeforeTheirRenameArePutInPlaceAtOpen) {
    PlayerPrefs::Close();
    // A commit whose files never reached their place: the journal still holds them.
    {
        std::string error;
        auto db = Database::Open(dir.path() / "prefs.sqlite3", &error);
        ASSERT_TRUE(db) << error;
        Statement add(*db, "INSERT INTO save_journal(path, bytes) VALUES(?1, ?2)");
        add.BindText(1, "SaveSystemData/roster.data");
        add.BindBlob(2, std::string("\x00\x01old", 5));
        ASSERT_EQ(add.Step(), Statement::StepResult::Done);
        add.Reset();
        add.BindText(1, "SaveSystemData/roster.data");
        add.BindBlob(2, std::string("\x00\x01new", 5)); // a later commit of the same file wins
        ASSERT_EQ(add.Step(), Statement::StepResult::Done);
    }
    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
    EXPECT_EQ(FileText("SaveSystemData/roster.data"), std::string("\x00\x01new", 5));
    auto db = Database::Open(dir.path() / "prefs.sqlite3", &error);
    Statement left(*db, "SELECT count(*) FROM save_journal");
    ASSERT_EQ(left.Step(), Statement::StepResult::Row);
    EXPECT_EQ(left.ColumnInt64(0), 0) << "the journal is cleared once the files are in place";
}

// A file size limit of 0 makes every write that grows a file fail (SIGXFSZ ignored, as the game
// does), the same way for root as for anyone.
class NoRoomToWrite {
public:
    NoRoomToWrite() {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit none = previous_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomToWrite() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(PlayerPrefsBatch, AFailedCommitIsReportedOnceKeptAndWrittenByTheNextThatSucceeds) {
    PlayerPrefs::SetInt("Coins", 100);
    PlayerPrefs::SaveFile(dir.path() / "record.json", "old");
    PlayerPrefs::Flush(); // on disk before the disk fills up
    Debug::Mark();
    {
        NoRoomToWrite full;
        PlayerPrefs::Batch purchase("purchase");
        PlayerPrefs::SetInt("Coins", 80);
        PlayerPrefs::SaveFile(dir.path() / "record.json", std::string(10000, 'n'));
    }
    EXPECT_FALSE(SaveStatus::ok());
    EXPECT_FALSE(SaveStatus::lastError().empty());
    {
        NoRoomToWrite full;
        PlayerPrefs::SetInt("Kills", 3); // fails again: no second error line
    }
    int errors = 0;
    for (const std::string& line : Debug::LinesSinceMark())
        errors += line.find("[error] Progress can't be saved: ") == 0;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Committed("Coins"), "100") << "the last good save is untouched";
    EXPECT_EQ(FileText("record.json"), "old");
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 80) << "the game plays on with what it has";

    PlayerPrefs::SetInt("Other", 1); // room again: everything pending goes with this commit
    PlayerPrefs::Flush();
    EXPECT_TRUE(SaveStatus::ok());
    EXPECT_EQ(Committed("Coins"), "80");
    EXPECT_EQ(Committed("Kills"), "3");
    EXPECT_EQ(FileText("record.json"), std::string(10000, 'n'));
}

TEST_F(PlayerPrefsBatch, AStoreThatCannotBeWrittenIsReadAndReportedNotRefused) {
    PlayerPrefs::SetInt("Coins", 700);
    PlayerPrefs::Close();
    std::string error;
    {
        NoRoomToWrite full;
        ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 700);
        EXPECT_FALSE(SaveStatus::ok());
        PlayerPrefs::SetInt("Coins", 650);
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 650);
        PlayerPrefs::Close();
    }
    EXPECT_EQ(Committed("Coins"), "700");
}

TEST(AtomicFileTemporaries, OnlyTheWritersOwnLeftoversAreRemoved) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "SaveSystemData");
    for (const char* name : {"saveload.json.tmp.a1B2c3", "SaveSystemData/x.data.tmp.ZZZZZZ", "saveload.json",
                             "notes.tmp.abc", "photo.tmp.abcdefg", ".tmp.abcdef", "saveload.json.unreadable"})
        std::ofstream(dir.path() / name) << "x";
    const auto removed = AtomicFile::RemoveStaleTemporaries(dir.path());
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "saveload.json.tmp.a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "SaveSystemData/x.data.tmp.ZZZZZZ"));
    for (const char* kept :
         {"saveload.json", "notes.tmp.abc", "photo.tmp.abcdefg", ".tmp.abcdef", "saveload.json.unreadable"})
        EXPECT_TRUE(std::filesystem::exists(dir.path() / kept)) << kept;
}

TEST_F(PlayerPrefsBatch, ALockedStoreStopsWaitingKeepsTheWritesAndCatchesUpOnceFree) {
    PlayerPrefs::SetInt("Coins", 100);
    // Even the first commit that meets the lock waits a few milliseconds at most.
    EXPECT_EQ(PlayerPrefs::database()->busyTimeout(), PlayerPrefs::kFrameBusyTimeoutMs);
    // Another process (here another connection) holds the store's write lock.
    std::string error;
    auto other = Database::Open(dir.path() / "prefs.sqlite3", &error);
    ASSERT_TRUE(other) << error;
    ASSERT_TRUE(other->Exec("BEGIN IMMEDIATE", &error)) << error;
    {
        PlayerPrefs::Batch purchase("purchase");
        PlayerPrefs::SetInt("Coins", 80);
        PlayerPrefs::SaveFile(dir.path() / "record.json", "{\"level\": 2}");
    }
    EXPECT_FALSE(SaveStatus::ok());
    EXPECT_NE(SaveStatus::lastError().find("locked"), std::string::npos) << SaveStatus::lastError();
    // The writes that follow fail at once instead of each waiting for the lock.
    EXPECT_EQ(PlayerPrefs::database()->busyTimeout(), 0);
    PlayerPrefs::SetInt("Owned", 1);
    EXPECT_TRUE(PlayerPrefs::HasPending());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 80);
    EXPECT_EQ(Committed("Coins"), "100");
    EXPECT_EQ(FileText("record.json"), "absent");

    ASSERT_TRUE(other->Exec("ROLLBACK", &error)) << error;
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(SaveStatus::ok());
    EXPECT_FALSE(PlayerPrefs::HasPending());
    EXPECT_EQ(Committed("Coins"), "80");
    EXPECT_EQ(Committed("Owned"), "1");
    EXPECT_EQ(FileText("record.json"), "{\"level\": 2}");
    EXPECT_EQ(PlayerPrefs::database()->busyTimeout(), PlayerPrefs::kFrameBusyTimeoutMs);
}

TEST_F(PlayerPrefsBatch, TheQuitTimeCommitWaitsForALockThatIsLetGoSoon) {
    std::string error;
    auto other = Database::Open(dir.path() / "prefs.sqlite3", &error);
    ASSERT_TRUE(other) << error;
    ASSERT_TRUE(other->Exec("BEGIN IMMEDIATE", &error)) << error;
    PlayerPrefs::SetInt("Coins", 80);
    ASSERT_TRUE(PlayerPrefs::HasPending()) << "a frame's commit does not wait for the lock";
    // Let go well past a frame's wait, well within the quit's.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * PlayerPrefs::kFrameBusyTimeoutMs));
        other->Exec("ROLLBACK");
    });
    PlayerPrefs::Close();
    release.join();
    EXPECT_EQ(Committed("Coins"), "80");
}

} // namespace
} // namespace engine

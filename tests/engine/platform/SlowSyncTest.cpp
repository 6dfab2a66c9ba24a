// The slowed-sync switch reaches both kinds of sync the game makes: its own file saves and SQLite's
// commits (through the wrapping VFS, which must otherwise behave like the default one).
#include "engine/platform/SlowSync.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Database.h"
#include "engine/platform/Statement.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

struct DelayScope {
    explicit DelayScope(int ms) { SlowSync::SetDelayMs(ms); }
    ~DelayScope() { SlowSync::SetDelayMs(0); }
};

TEST(SlowSync, DelaysFileSavesAndDatabaseCommits) {
    test::TempDir dir;
    DelayScope delay(10);
    const auto start = std::chrono::steady_clock::now();
    int64_t before = SlowSync::countOnThisThread();
    ASSERT_TRUE(AtomicFile::Write(dir.path() / "save.json", "{}"));
    EXPECT_EQ(SlowSync::countOnThisThread() - before, 2) << "the file and its folder";
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));

    std::string error;
    auto db = Database::Open(dir.path() / "store.sqlite3", &error);
    ASSERT_TRUE(db) << error;
    ASSERT_TRUE(db->Exec("CREATE TABLE t(v)", &error)) << error;
    before = SlowSync::countOnThisThread();
    ASSERT_TRUE(db->Exec("INSERT INTO t VALUES (42)", &error)) << error;
    EXPECT_GT(SlowSync::countOnThisThread() - before, 0) << "SQLite's commit syncs through the wrapper";
    db.reset();

    // Written through the wrapper, read back through SQLite's own VFS.
    SlowSync::SetDelayMs(0);
    db = Database::Open(dir.path() / "store.sqlite3", &error);
    ASSERT_TRUE(db) << error;
    Statement read(*db, "SELECT v FROM t");
    ASSERT_EQ(read.Step(), Statement::StepResult::Row);
    EXPECT_EQ(read.ColumnInt64(0), 42);
}

} // namespace
} // namespace engine

/*
 * Exercises the SQLite wrapper against a real database file in a temporary folder. Each test opens
 * its own database, then drives statements through the cycle of bind, step, read and reset.
 * Failures come back as values: a null pointer or false with the text in the caller's error
 * string, or a statement that keeps its own error. A failed open ends the test, since what follows
 * dereferences the handle.
 */
#include "engine/platform/Database.h"

#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Database, StatementBindsStepsAndReads) {
    test::TempDir dir;
    std::string error;
    auto db = Database::Open(dir.path() / "t.sqlite3", &error);
    ASSERT_TRUE(db) << error;
    ASSERT_TRUE(db->Exec("CREATE TABLE t(a, b, c, d)", &error)) << error;

    Statement insert(*db, "INSERT INTO t VALUES (?1, ?2, ?3, ?4)");
    ASSERT_TRUE(insert.ok()) << insert.error();
    // The second value is 2 to the power 40, 1099511627776, which does not fit in 32 bits, so a
    // narrowing anywhere between bind and read would show.
    for (int64_t i : {int64_t{1}, int64_t{1} << 40}) {
        EXPECT_TRUE(insert.BindInt(1, i));
        EXPECT_TRUE(insert.BindDouble(2, 0.5));
        // The explicit length of 8 carries the embedded zero byte along; built from the bare
        // literal, the text would end after 4 characters.
        EXPECT_TRUE(insert.BindText(3, std::string_view("it's\0nul", 8)));
        EXPECT_TRUE(insert.BindNull(4));
        EXPECT_EQ(insert.Step(), Statement::StepResult::Done);
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // second round depends on this.
        EXPECT_TRUE(insert.Reset());
    }
    EXPECT_FALSE(insert.BindInt(5, 0)) << "no fifth parameter";

    Statement select(*db, "SELECT a, b, c, d FROM t ORDER BY a");
    ASSERT_EQ(select.Step(), Statement::StepResult::Row);
    EXPECT_EQ(select.ColumnInt64(0), 1);
    EXPECT_EQ(select.Type(1), Statement::ColumnType::Float);
    EXPECT_EQ(select.ColumnDouble(1), 0.5);
    EXPECT_EQ(select.ColumnText(2), std::string("it's\0nul", 8));
    EXPECT_EQ(select.Type(3), Statement::ColumnType::Null);
    ASSERT_EQ(select.Step(), Statement::StepResult::Row);
    EXPECT_EQ(select.ColumnInt64(0), int64_t{1} << 40);
    EXPECT_EQ(select.Step(), Statement::StepResult::Done);
}

TEST(Database, ACachedStatementIsPreparedOnceAndOneThatFailedIsTriedAgain) {
    test::TempDir dir;
    std::string error;
    auto db = Database::Open(dir.path() / "t.sqlite3", &error);
    ASSERT_TRUE(db) << error;
    constexpr const char* kInsert = "INSERT INTO t VALUES (?1)";
    // A failed prepare must not be remembered: the same text has to work once the table exists.
    EXPECT_EQ(db->Cached(kInsert, &error), nullptr) << "no table yet";
    EXPECT_NE(error.find("no such table"), std::string::npos) << error;
    ASSERT_TRUE(db->Exec("CREATE TABLE t(a)", &error)) << error;
    Statement* insert = db->Cached(kInsert, &error);
    ASSERT_NE(insert, nullptr) << error;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(db->Cached(kInsert), insert);
        insert->BindInt(1, i);
        EXPECT_EQ(insert->Step(), Statement::StepResult::Done);
        insert->Reset();
    }
    Statement count(*db, "SELECT count(*) FROM t");
    ASSERT_EQ(count.Step(), Statement::StepResult::Row);
    EXPECT_EQ(count.ColumnInt64(0), 2);
}

TEST(Database, ReportsErrors) {
    test::TempDir dir;
    std::string error;
    auto db = Database::Open(dir.path() / "t.sqlite3", &error);
    ASSERT_TRUE(db) << error;

    EXPECT_FALSE(db->Exec("NOT SQL", &error));
    EXPECT_NE(error.find("syntax error"), std::string::npos) << error;

    Statement bad(*db, "SELECT * FROM missing");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("missing"), std::string::npos) << bad.error();
    EXPECT_EQ(bad.Step(), Statement::StepResult::Error);

    Statement two(*db, "SELECT 1; SELECT 2");
    EXPECT_FALSE(two.ok()) << "the second statement would never run";

    ASSERT_TRUE(db->Exec("CREATE TABLE u(k PRIMARY KEY)"));
    Statement insert(*db, "INSERT INTO u VALUES (1)");
    EXPECT_EQ(insert.Step(), Statement::StepResult::Done);
    // Running the insert again after the reset offers key 1 a second time, which the primary key
    // rejects at step time, not at prepare time.
    insert.Reset();
    EXPECT_EQ(insert.Step(), Statement::StepResult::Error);
    EXPECT_NE(insert.error().find("UNIQUE"), std::string::npos) << insert.error();

    EXPECT_FALSE(Database::Open(dir.path() / "no" / "such" / "dir" / "t.sqlite3", &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace engine

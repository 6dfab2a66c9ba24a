/*
 * Tests a typed key and value store that keeps its values in memory and commits them to a SQLite
 * file. Setters update both sides, getters answer from memory, and opening loads the rows back, so
 * many checks write, restart and read again. The store is static and shared by the process, so a
 * test opens it, uses it and closes it before the next begins. Where the disk itself matters, a
 * second connection or a second process works on the file.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Database.h"
#include "engine/platform/Debug.h"
#include "tests/engine/platform/TempDir.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <optional>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleLevel(spdlog::level::off);
        std::string error;
        ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Debug::SetConsoleLevel(spdlog::level::info);
    }

    // Closes and opens again, as a restart of the game would.
    void Restart() {
        PlayerPrefs::Close();
        std::string error;
        ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
    }

    // Reads one row through a connection of its own, bypassing the cache.
    std::optional<std::pair<std::string, std::string>> RawRow(const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2((dir.path() / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT kind, CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1,
                                     &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::pair<std::string, std::string>> row;
        if (sqlite3_step(st) == SQLITE_ROW) {
            // The column pointers belong to the statement and die with it, so both texts are
            // copied into the pair before finalizing.
            row.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return row;
    }

    test::TempDir dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    PlayerPrefs::SetInt("Coins", 250);
    PlayerPrefs::SetFloat("Volume", 0.75f);
    // Quotes, a semicolon and a comment marker would break the SQL if the text were pasted into
    // the command instead of bound.
    PlayerPrefs::SetString("Name", "Ryn 'the' \"Hunter\"; DROP TABLE prefs;--");
    PlayerPrefs::SetInt("Level", 1);
    PlayerPrefs::SetInt("Level", 4); // an update, not a second row
    PlayerPrefs::SetInt("Gone", 9);
    PlayerPrefs::DeleteKey("Gone");

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ryn 'the' \"Hunter\"; DROP TABLE prefs;--");
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
    // Listed by key and not in the order of writing: Level was set after Name but comes before it.
    const std::vector<std::tuple<std::string, std::string, std::string>> all = {
        {"Coins", "int", "250"},
        {"Level", "int", "4"},
        {"Name", "string", "Ryn 'the' \"Hunter\"; DROP TABLE prefs;--"},
        {"Volume", "float", "0.75"},
    };
    EXPECT_EQ(PlayerPrefs::All(), all);

    PlayerPrefs::DeleteAll();
    Restart();
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

// The writer is killed without closing anything: what it set before dying must be there.
TEST_F(PlayerPrefsTest, AnotherProcessReadsWhatAKilledWriterSet) {
    // An SQLite connection must not be carried across a fork, so the parent lets go of the store
    // and the child opens its own.
    PlayerPrefs::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        // Leaving through _exit keeps the child from running the parent's exit handlers and from
        // going on into the remaining tests.
        if (!PlayerPrefs::Open(dir.path(), &error)) _exit(1);
        PlayerPrefs::SetInt("Mission", 7);
        PlayerPrefs::SetFloat("Best", 12.5f);
        PlayerPrefs::SetString("Animal", "Lynx");
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
    EXPECT_EQ(PlayerPrefs::GetInt("Mission"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("Best"), 12.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Animal"), "Lynx");
}

TEST_F(PlayerPrefsTest, EveryWriteIsCommittedBeforeItReturns) {
    PlayerPrefs::SetInt("Coins", 10);
    EXPECT_EQ(RawRow("Coins"), std::make_pair(std::string("int"), std::string("10")));
    PlayerPrefs::SetString("Coins", "ten");
    EXPECT_EQ(RawRow("Coins"), std::make_pair(std::string("string"), std::string("ten")));
    PlayerPrefs::DeleteKey("Coins");
    EXPECT_EQ(RawRow("Coins"), std::nullopt);
}

// Commits are written to the WAL and flushed by the background thread, which alone checkpoints;
// a commit waits only briefly for another connection's lock.
TEST_F(PlayerPrefsTest, StoreUsesWalFlushedInTheBackground) {
    // Synchronous level, checkpoint limit and busy timeout are settings of a single connection, so
    // they have to be asked of the store's own; a fresh one would answer with its defaults.
    sqlite3* raw = PlayerPrefs::database()->raw();
    const struct {
        const char* pragma;
        const char* value;
    } cases[] = {{"PRAGMA journal_mode", "wal"},
                 {"PRAGMA synchronous", "1"},
                 {"PRAGMA wal_autocheckpoint", "0"},
                 {"PRAGMA busy_timeout", "20"}};
    for (const auto& c : cases) {
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, c.pragma, -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), c.value) << c.pragma;
        sqlite3_finalize(st);
    }
}

TEST_F(PlayerPrefsTest, ReadingAnotherKindGivesTheDefaultWithOneWarningPerKey) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "7");
    for (int pass = 0; pass < 2; ++pass) { // from the live cache, then as loaded from disk
        Debug::Mark();
        EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("f"), "");
        EXPECT_EQ(PlayerPrefs::GetInt("s"), 0);
        EXPECT_EQ(PlayerPrefs::GetFloat("s"), 0.0f);
        // A missing key gives the default without a warning; the three counted below come from six
        // mismatched reads of three keys.
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
        EXPECT_TRUE(PlayerPrefs::HasKey("i") && PlayerPrefs::HasKey("f") && PlayerPrefs::HasKey("s"));
        std::vector<std::string> warnings;
        for (const std::string& line : Debug::LinesSinceMark())
            if (line.find("[warning] PlayerPrefs: ") == 0) warnings.push_back(line);
        ASSERT_EQ(warnings.size(), 3u) << "one per key, however often it is read";
        EXPECT_NE(warnings[0].find("'i' holds an int, read as float"), std::string::npos) << warnings[0];
        // Besides loading from disk, this makes the keys warn afresh, as the second pass again
        // expects three lines.
        Restart();
    }
}

TEST_F(PlayerPrefsTest, FloatsAndIntsReadBackBitExact) {
    // Values where a detour through short decimal text or a flush to zero would show, such as the
    // smallest denormal, the largest float and a negative zero. 16777217 is 2 to the power 24 plus
    // 1 and already rounds to 16777216 as a float literal.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,
                            -123456.789f,
                            16777217.0f,
                            std::numeric_limits<float>::infinity()};
    const int ints[] = {INT_MIN, -1, 0, INT_MAX};
    for (size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i)
        PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    // Kept out of the table because only being NaN is checked, not its exact bits.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Restart();
    for (size_t i = 0; i < std::size(floats); ++i) {
        // Comparing bits tells -0.0 from 0.0, which == does not. The default 42 is not in the
        // table, so a lost row cannot pass for a stored value.
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i)), ints[i]);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

TEST_F(PlayerPrefsTest, WithoutAStoreWritesStayInMemoryAndWarnOnce) {
    PlayerPrefs::SetInt("OnDisk", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::database(), nullptr);
    // Closing also empties the memory side, so values on disk are out of reach until the next
    // open.
    EXPECT_FALSE(PlayerPrefs::HasKey("OnDisk"));

    Debug::Mark();
    PlayerPrefs::SetInt("Temp", 3);
    PlayerPrefs::SetString("Other", "x");
    PlayerPrefs::DeleteKey("Other");
    EXPECT_EQ(PlayerPrefs::GetInt("Temp"), 3);
    // Two writes and a delete, yet one line: the warning is not repeated per call.
    EXPECT_EQ(
        Debug::LinesSinceMark(),
        std::vector<std::string>{"[warning] PlayerPrefs: no store open, values are kept in memory only"});

    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Temp"));
    EXPECT_EQ(PlayerPrefs::GetInt("OnDisk"), 1);
}

TEST_F(PlayerPrefsTest, RowsThatDoNotFitTheirKindAreSkippedOnLoad) {
    Database* db = PlayerPrefs::database();
    // Written behind the cache's back, so the rows are seen only after the restart. 4294967296 is
    // 2 to the power 32 and exceeds an int, 'abc' is text under int, and x'00' is a blob under
    // string; the integer 3 under float is accepted and read as 3.0.
    ASSERT_TRUE(db->Exec("INSERT INTO prefs VALUES ('big', 'int', 4294967296), ('word', 'int', 'abc'), "
                         "('ok', 'float', 3), ('blob', 'string', x'00')"));
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_FALSE(PlayerPrefs::HasKey("word"));
    EXPECT_FALSE(PlayerPrefs::HasKey("blob"));
    EXPECT_EQ(PlayerPrefs::GetFloat("ok"), 3.0f);
}

// The fixture would have opened a good store first, so this test does without it and sets and
// restores the console level itself.
TEST(PlayerPrefsOpen, FailsCleanlyOnAFolderThatIsNotUsable) {
    Debug::SetConsoleLevel(spdlog::level::off);
    test::TempDir dir;
    std::ofstream(dir.path() / "prefs.sqlite3") << "this is not a database, just some text long enough";
    std::string error;
    EXPECT_FALSE(PlayerPrefs::Open(dir.path(), &error));
    EXPECT_NE(error.find("prefs.sqlite3"), std::string::npos) << error;
    EXPECT_EQ(PlayerPrefs::database(), nullptr);

    // The message of the first failure would otherwise satisfy the check below.
    error.clear();
    EXPECT_FALSE(PlayerPrefs::Open(dir.path() / "no" / "such" / "folder", &error));
    EXPECT_FALSE(error.empty());
    Debug::SetConsoleLevel(spdlog::level::info);
}

} // namespace
} // namespace engine

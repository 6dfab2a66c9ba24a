// Whole-program runs over the player's saves: what was bought and earned survives restarts, saved
// values that cannot stand are refused, unreadable saves are kept aside, a store that cannot be
// written is shown to the player and loses nothing, bad content stops the game at start.
#include "content/GameData.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Database.h"
#include "engine/platform/Statement.h"
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::test::TempDir;
using nlohmann::json;

// Script lines that lead from the start to the upgrades tab. The string ends in a newline so that
// a test can append its own commands. It clicks the accept button of the policy card, and the
// tests use it only on folders where no earlier run has saved that click.
constexpr const char* kToUpgrades = "wait-scene MainMenu\n"
                                    "frames 3\n"
                                    "click MainMenu(Clone)/Privacypolicy/Card/btnAccept\n"
                                    "click MainMenu(Clone)/Side/btnPlay\n"
                                    "frames 2\n"
                                    "click CharacterSelection(Clone)/TabUPGRADES\n"
                                    "frames 2\n";
// One click buys one level: on a seeded folder the price goes from 20 to 41 and the level from 1
// to 2.
constexpr const char* kBuyHealth = "click CharacterSelection(Clone)/winAttribute/HealthRow/btnPlus\n";
// Only the path of the price text, with no command or newline, so that it can be put between
// "expect-text " and the expected number.
constexpr const char* kHealthPrice = "CharacterSelection(Clone)/winAttribute/HealthRow/txtPrice";

// Runs the game as a separate process on a temporary folder and then inspects what it left there.
// GoogleTest builds a new fixture for each test, so no saves pass from one test to another, while
// the runs within one test share `dir` and so act as restarts.
class Saves : public ::testing::Test {
protected:
    // Runs the game with a script and adds the final "quit", so `script` must be empty or end in a
    // newline. `environment` is put in front of the command for the shell, so it can hold a
    // variable such as "NAME=1 " or a shell command, and needs its own trailing separator.
    GameRun Play(const std::string& script, const std::string& extra = "",
                 const std::string& environment = "") {
        // The script lies beside the data folder, not in it, so that Files() and the comparisons
        // built on it never see it. The folder's name in front keeps it apart from the scripts of
        // other fixtures.
        const fs::path file = dir.path().parent_path() / (dir.path().filename().string() + "-script.txt");
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the game starts.
        std::ofstream(file) << script << "quit\n";
        return Kestrova("--headless --data-dir " + dir.path().string() + " " + extra + " --script " +
                            file.string(),
                        environment);
    }
    // A short run that makes the game write its starting saves: 2000 coins, health level 1 and a
    // health price of 20 are what the tests count from. It returns nothing because ASSERT macros
    // need a void function.
    void Seed() {
        ASSERT_EQ(Kestrova("--headless --frames 5 --data-dir " + dir.path().string()).exitCode, 0);
    }
    // A missing file gives JSON null, while a file that is not valid JSON makes parse throw.
    json Record() {
        return json::parse(engine::AtomicFile::Read(dir.path() / "saveload.json").value_or("null"));
    }
    // Lets the game write its state to a file beside the data folder and reads it back. It returns
    // a value, so the exit code is checked with EXPECT. With exceptions turned off, a missing or
    // broken dump comes back as a discarded value.
    json Dump(const std::string& extra = "") {
        const fs::path file = dir.path().parent_path() / (dir.path().filename().string() + "-dump.json");
        GameRun r = Play("frames 5\ndump " + file.string() + "\n", extra);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(file);
        return json::parse(in, nullptr, false);
    }
    // Reads one preference straight from the store, without the game. The cast gives integers and
    // texts alike as a string, so 2080 is compared as "2080", and a key without a row gives
    // "absent".
    std::string Pref(const std::string& key) {
        std::string error;
        auto db = engine::Database::Open(dir.path() / "prefs.sqlite3", &error);
        engine::Statement st(*db, "SELECT CAST(value AS TEXT) FROM prefs WHERE key = ?1");
        st.BindText(1, key);
        return st.Step() == engine::Statement::StepResult::Row ? st.ColumnText(0) : "absent";
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> Files() {
        // Keys are paths relative to the folder, so two snapshots compare directly. Only regular
        // files count: an added empty folder does not show. A file that cannot be read throws here
        // instead of passing as empty.
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            if (entry.is_regular_file())
                out[fs::relative(entry.path(), dir.path()).string()] =
                    engine::AtomicFile::Read(entry.path()).value();
        return out;
    }

    // The names of the files that differ from `before` (added, removed or changed).
    std::string Changed(const std::map<std::string, std::string>& before) {
        // Each name is followed by a space, so an empty result means no difference, and a failed
        // test prints names instead of file contents.
        std::string names;
        const auto now = Files();
        for (const auto& [name, bytes] : now)
            if (!before.count(name) || before.at(name) != bytes) names += name + " ";
        // The first loop cannot see files that are gone, so a second one goes over the old
        // snapshot.
        for (const auto& [name, bytes] : before)
            if (!now.count(name)) names += name + " (removed) ";
        return names;
    }

    TempDir dir;
};

TEST_F(Saves, WhatWasBoughtAndEarnedSurvivesRestartsAndTheMissionRunsWithIt) {
    Seed();
    // Buys a health level and then a skill in one run. The balance checked below, 2000 - 20 + 100,
    // has no term for the skill, so the skill must not take coins.
    GameRun bought = Play(std::string(kToUpgrades) + kBuyHealth +
                          "click CharacterSelection(Clone)/TabSKILLS\nframes 2\n"
                          "click CharacterSelection(Clone)/winSkills/SkillDetail/btnBuySkill\nframes 2\n");
    ASSERT_EQ(bought.exitCode, 0) << bought.output;
    GameRun won =
        Kestrova("--headless --autoplay --scene Gameplay --frames 3600 --data-dir " + dir.path().string());
    ASSERT_EQ(won.exitCode, 0) << won.output;
    // Two plain starts and quits, neither opening the upgrade or skill tabs.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Kestrova("--headless --frames 5 --data-dir " + dir.path().string()).exitCode, 0);

    // Read after the two plain starts, so a start or quit that wrote default values over the
    // record would show here.
    const json record = Record();
    EXPECT_EQ(record["currHealthCount"], 2);
    EXPECT_EQ(record["maxHealth"], 131);
    EXPECT_EQ(record["coinAgainstHealth"], 41);
    EXPECT_EQ(record["skills"][0]["unlock"], true);
    EXPECT_EQ(record["currentXP"], 60) << "mission 0's experience";
    EXPECT_EQ(Pref("TotalCoins"), "2080") << "2000 - 20 for health + 100 for mission 0";

    // Entering the mission must take the saved maximum: the second number of the player's health
    // is the 131 from the record, not a starting value.
    const json mission = Dump("--scene Gameplay");
    EXPECT_EQ(mission["mission"]["playerHealth"]["PlayerHealth"][1], 131) << mission["mission"].dump();
}

TEST_F(Saves, SavedValuesThatCannotStandTakeTheDesignersValueWithAWarning) {
    Seed();
    json record = Record();
    record["coinAgainstHealth"] = -50; // would make a purchase add coins
    record["currHealthCount"] = 0;     // levels start at 1
    record["playerLevel"] = 3.9;       // any number: the fraction is dropped
    // 1e39 is a valid double, so the JSON itself parses. It is above the largest float, about
    // 3.4e38, and so fails only when narrowed.
    record["maxDefence"] = 1e39;       // not a finite float
    std::ofstream(dir.path() / "saveload.json") << record.dump(4);

    // With the price put back to 20, the purchase leaves 2000 - 20 = 1980. Had the -50 been used,
    // the balance would have risen to 2050.
    GameRun r = Play(std::string(kToUpgrades) + "expect-text " + kHealthPrice + " 20\n" + kBuyHealth +
                     "expect-pref TotalCoins 1980\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* warned : {"coinAgainstHealth -50 is negative; 20 is used instead",
                               "currHealthCount 0 is below 1; 1 is used instead",
                               "maxDefence 1e+39 is not a finite number; 0.1 is used instead"})
        EXPECT_NE(r.output.find(warned), std::string::npos) << warned << "\n" << r.output;
    // 3.9 loses its fraction and is saved as 3.
    EXPECT_EQ(Record()["playerLevel"], 3);
    // The refused 0 became 1, and the purchase in this run raised it to 2.
    EXPECT_EQ(Record()["currHealthCount"], 2);
}

TEST_F(Saves, ABalanceNearTheLargestSaturatesInsteadOfWrapping) {
    Seed();
    // 2147483600 + 200 is 153 above the largest 32-bit integer, 2147483647. Wrapped, it would be
    // -2147483496; the balance must stop at the limit instead.
    GameRun r = Play("frames 3\npref TotalCoins int 2147483600\npay-reward 200 0\n"
                     "expect-pref TotalCoins 2147483647\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(Saves, EachUnreadableSaveIsKeptBesideItAndMissionZeroStaysPlayable) {
    Seed();
    // The square brackets are a literal part of the file name.
    const fs::path roster =
        dir.path() / "SaveSystemData" / "CharactersData" / "CharactersData+Characters[].data";
    // Cut off after a comma, as a half-written record would be. The values in it are readable to a
    // person, which is why the exact bytes must survive in the copy.
    std::ofstream(dir.path() / "saveload.json") << "{\"name\": \"Ryn\", \"playerLevel\": 7,";
    const fs::path load = dir.path() / "SaveSystemData" / "GameData" / "GameData.data";
    std::ofstream(roster) << "not a roster";
    // The folder need not exist after a seed; if it does, this call does nothing.
    fs::create_directories(load.parent_path());
    std::ofstream(load) << "no roster either";
    std::string error;
    {
        // The block closes the test's own connection before the game opens the store.
        auto db = engine::Database::Open(dir.path() / "prefs.sqlite3", &error);
        engine::Statement st(*db,
                             "UPDATE prefs SET value = '{\"Maps\":[ {\"unlock\":' WHERE key = 'SaveMapData'");
        ASSERT_EQ(st.Step(), engine::Statement::StepResult::Done);
    }

    const json d = Dump();
    // The copies are compared byte for byte, so a copy that was reformatted or replaced by fresh
    // values would fail.
    EXPECT_EQ(engine::AtomicFile::Read(dir.path() / "saveload.json.unreadable").value_or(""),
              "{\"name\": \"Ryn\", \"playerLevel\": 7,");
    EXPECT_EQ(engine::AtomicFile::Read(roster.string() + ".unreadable").value_or(""), "not a roster");
    EXPECT_EQ(engine::AtomicFile::Read(load.string() + ".unreadable").value_or(""), "no roster either");
    // A preference has no file of its own, so its copy is kept in the same store under the key
    // with the suffix added.
    EXPECT_EQ(Pref("SaveMapData.unreadable"), "{\"Maps\":[ {\"unlock\":");
    EXPECT_EQ(Record()["playerLevel"], 1) << "fresh values in place of the unreadable record";
    const json& first = d["levels"]["maps"][0]["missionGroups"][0]["missions"][0];
    EXPECT_EQ(first["unlock"], true);
    EXPECT_EQ(first["selected"], true);
    EXPECT_EQ(d["levels"]["activeMission"]["id"], 0);
    // Each searched name ends in the closing quote of the log line, so the whole name has to be
    // printed, not just its beginning.
    const std::string log = d["log"].dump();
    for (const char* copy : {"saveload.json.unreadable'", "Characters[].data.unreadable'",
                             "GameData.data.unreadable'", "'SaveMapData.unreadable'"})
        EXPECT_NE(log.find(copy), std::string::npos) << copy;
}

TEST_F(Saves, AnEmptyPreferenceStoreBesideSavedProgressStopsTheGameAndChangesNothing) {
    Seed();
    fs::remove(dir.path() / "prefs.sqlite3");
    // Leaves a store file of zero bytes beside a record that shows progress. Starting on it as if
    // it were new would put starting values next to that progress.
    std::ofstream(dir.path() / "prefs.sqlite3").close();
    const auto before = Files();
    GameRun r = Kestrova("--headless --frames 5 --data-dir " + dir.path().string());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_NE(r.output.find("is empty while"), std::string::npos) << r.output;
    // The snapshot includes the log files, so the refusal has to come before the game writes or
    // rotates its log.
    EXPECT_EQ(Files(), before);
}

TEST_F(Saves, AStoreThatCannotBeWrittenShowsTheNoticeAndLosesNothing) {
    // The limit is set in the shell and passes to the game through exec. The script is written by
    // the test process, which has no such limit. The notice is expected both before and after the
    // purchase, and the price still moves to 41 in memory.
    Seed();
    // A file size limit of 0: no save can grow a file, for root as for anyone.
    GameRun r = Play(std::string(kToUpgrades) + "expect-notice Progress can't be saved: \n" + kBuyHealth +
                         "expect-text " + kHealthPrice + " 41\nexpect-notice Progress can't be saved: \n",
                     "", "ulimit -f 0; exec ");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Pref("TotalCoins"), "2000");
    EXPECT_EQ(Record()["currHealthCount"], 1);
    // Without the limit, the price is 20 again: the purchase that could not be saved left nothing
    // half done.
    GameRun again = Play(std::string(kToUpgrades) + "expect-text " + kHealthPrice + " 20\n");
    EXPECT_EQ(again.exitCode, 0) << again.output;
}

// Makes a folder and everything in it read-only for the game while alive (files keep their write
// bit, as when a player locks their own folder), and writable again afterwards. Permission bits do
// not stop root, so as root the game runs without capabilities: to the file system an ordinary
// process of the folder's owner.
class ReadOnlyFolder {
public:
    // Takes the write bit from the folders only. Without it no file can be created, renamed or
    // deleted in them, although existing files can still be opened for writing.
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        Set(fs::perms::owner_write, fs::perm_options::remove);
    }
    // Gives the write bits back even when a test leaves the block early, so that the folder can be
    // emptied or deleted afterwards.
    ~ReadOnlyFolder() { Set(fs::perms::owner_write, fs::perm_options::add); }
    // A copy would make the folder writable again when it is destroyed, while the original still
    // counts on it being locked.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // The prefix that starts the game so the folder is read-only to it, or empty with `why` set.
    static std::string Runner(std::string& why) {
        // An ordinary user needs no prefix, but an empty string means that the test cannot run, so
        // a single space is returned.
        if (geteuid() != 0) return " ";
        const std::string drop = "setpriv --bounding-set=-all --inh-caps=-all ";
        // Tries the prefix on a harmless command first: setpriv may be missing, or may not be
        // allowed to drop capabilities here.
        if (std::system((drop + "true 2>/dev/null").c_str()) != 0) {
            why = "running as root, and setpriv (util-linux) cannot start a process without capabilities";
            return {};
        }
        return drop;
    }

private:
    // Adds or removes write bits on the subfolders and then on the folder itself. Errors go to
    // `ec` instead of being thrown, since the destructor calls this too.
    void Set(fs::perms perms, fs::perm_options how) {
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ec))
            if (entry.is_directory())
                fs::permissions(entry.path(), perms | fs::perms::group_write | fs::perms::others_write, how,
                                ec);
        fs::permissions(folder_, perms, how, ec);
    }

    fs::path folder_;
};

TEST_F(Saves, AReadOnlyDataFolderShowsTheNoticeAndTheGameRunsOnWhatItHolds) {
    std::string why;
    const std::string runner = ReadOnlyFolder::Runner(why);
    if (runner.empty()) GTEST_SKIP() << why;
    const struct {
        const char* name;
        bool saved;      // a run has saved progress
        bool emptyStore; // an empty store file, nothing else
        bool crashed;    // a later run was killed after a reward, leaving it in the write-ahead log
        int coins;       // what the game starts with
    } cases[] = {
        {"an empty folder (the values live in memory)", false, false, false, 2000},
        {"an empty store file alone", false, true, false, 2000},
        {"a folder with saves", true, false, false, 2000},
        {"saves a crash left in the store's log", true, false, true, 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the folder at the same path. This relies on the previous case having
        // made it writable again.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        if (c.saved) Seed();
        if (c.emptyStore) std::ofstream(dir.path() / "prefs.sqlite3").close();
        if (c.crashed) {
            const std::string reward = "frames 3\npay-reward 500 0\nframes 2\n";
            const fs::path saved = dir.path().string() + "-saved";
            fs::copy(dir.path(), saved, fs::copy_options::recursive);
            // Looks for the commit that is the quit-time save by killing the game at commit 1,
            // then 2, and so on, up to 19. By that commit the reward is already in the store's
            // log, which gives 2000 + 500 = 2500 coins.
            for (int n = 1; n < 20; ++n) {
                const std::string kill = "KESTROVA_KILL_AT_COMMIT=" + std::to_string(n) + " ";
                if (Play(reward, "", kill).output.find("killed at commit point: commit quit-time save") !=
                    std::string::npos)
                    break;
                // A kill at another commit may already have changed the saves, so each new attempt
                // starts from the copy. Otherwise rewards could add up to 3000 or more.
                fs::remove_all(dir.path());
                fs::copy(saved, dir.path(), fs::copy_options::recursive);
            }
            fs::remove_all(saved);
            // Without a filled log, this case would test the same thing as the plain folder with
            // saves.
            ASSERT_GT(fs::file_size(dir.path() / "prefs.sqlite3-wal"), 0u);
        }
        // Script and dump lie outside the folder, because the game must still be able to write the
        // dump while the folder is locked.
        const fs::path script = dir.path().parent_path() / (dir.path().filename().string() + "-ro.txt");
        const fs::path dump = dir.path().parent_path() / (dir.path().filename().string() + "-ro.json");
        std::ofstream(script) << kToUpgrades << "expect-pref TotalCoins " << c.coins << "\n"
                              << "expect-text " << kHealthPrice << " 20\n"
                              << kBuyHealth << "expect-text " << kHealthPrice << " 41\n"
                              << "expect-notice Progress can't be saved: the data folder '\ndump "
                              << dump.string() << "\nquit\n";
        auto before = Files();
        GameRun r;
        {
            // The folder is locked for this one run only; the end of the block unlocks it before
            // the checks and the next case.
            ReadOnlyFolder readOnly(dir.path());
            r = Kestrova("--headless --data-dir " + dir.path().string() + " --script " + script.string(),
                         runner);
        }
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("cannot be written (Permission denied)"), std::string::npos) << r.output;
        std::ifstream in(dump);
        const json d = json::parse(in, nullptr, false);
        ASSERT_FALSE(d.is_discarded());
        // 2000 becomes 1980, and 2500 becomes 2480 in the crash case.
        EXPECT_EQ(d["balances"]["coins"], c.coins - 20) << "the game plays on with the purchase in memory";
        // The saves are untouched; the log (no save) is appended to, and SQLite's shared-memory
        // index of the write-ahead log (no data) is rebuilt.
        auto after = Files();
        for (auto* files : {&before, &after})
            for (const char* notSaved : {"kestrova.log", "kestrova.log.1", "prefs.sqlite3-shm"})
                files->erase(notSaved);
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(after.count(name) && after[name] == bytes) << name << " changed";
        // The loop above finds changed and removed files; the equal count rules out added ones.
        EXPECT_EQ(after.size(), before.size());
        // Writable again, the game starts from the last good saves.
        if (c.saved) {
            // The purchase was only in memory, so the price is 20 again and the coins are what the
            // case began with, including the 2500 that had been only in the log.
            GameRun again = Play(std::string(kToUpgrades) + "expect-pref TotalCoins " +
                                 std::to_string(c.coins) + "\nexpect-text " + kHealthPrice + " 20\n");
            EXPECT_EQ(again.exitCode, 0) << again.output;
        }
    }
}

TEST_F(Saves, ASecondGameOnTheFolderIsRefusedAndAKilledOneNeverBlocks) {
    Seed();
    // The first game waits for its script on standard input, holding the folder meanwhile.
    const fs::path output = dir.path().parent_path() / (dir.path().filename().string() + "-first.txt");
    const std::string command = std::string(KESTROVA_BINARY) + " --headless --data-dir " +
                                dir.path().string() + " --script - >" + output.string() + " 2>&1";
    // Opened for writing, the pipe is the game's standard input, so the first game keeps running
    // until the test sends its script.
    FILE* first = popen(command.c_str(), "w");
    ASSERT_TRUE(first);
    // Waits up to 400 times 50 ms, about 20 seconds, for the log line of a finished start. A
    // second game started earlier could reach the folder first.
    for (int i = 0; i < 400; ++i) {
        if (engine::AtomicFile::Read(output).value_or("").find("starting in scene") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Taken while the first game waits for input, so a difference found later comes from the
    // second one.
    const auto before = Files();
    GameRun second = Kestrova("--headless --frames 5 --data-dir " + dir.path().string());
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    EXPECT_NE(second.output.find("another Kestrova is already running on the data folder"), std::string::npos)
        << second.output;
    EXPECT_EQ(Changed(before), "") << "the refused game changed nothing";
    // The refused start must not have harmed the first game: it still gets its script, pays the
    // reward and quits normally.
    std::fputs("frames 3\npay-reward 200 0\nframes 2\nquit\n", first);
    // Closes the game's input and waits for it to end, so the store is read below only after its
    // last save.
    const int status = pclose(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << engine::AtomicFile::Read(output).value_or("");
    EXPECT_EQ(Pref("TotalCoins"), "2200");

    // Killed at its first save, the lock goes with the process.
    GameRun killed = Play("frames 3\npay-reward 200 0\nframes 2\n", "", "KESTROVA_KILL_AT_COMMIT=1 ");
    ASSERT_NE(killed.output.find("killed at commit point"), std::string::npos) << killed.output;
    GameRun next = Play("frames 3\n");
    EXPECT_EQ(next.exitCode, 0) << next.output;
}

TEST_F(Saves, AJournalRowNamingAnythingButASaveFileIsDroppedWithAWarningAndNothingIsWritten) {
    Seed();
    TempDir outside;
    // The name is built from the folder's own name, so a file that did escape into the shared
    // parent folder could be told from those of other tests.
    const std::string escaped = dir.path().filename().string() + "-escaped";
    // Covers paths that climb out, directly or through a subfolder, an absolute path, an unknown
    // name inside the save folder, the store's own files, and names that are empty or stand for a
    // folder.
    const std::string rows[] = {
        "../" + escaped,
        "SaveSystemData/../../" + escaped,
        (outside.path() / "escaped").string(),
        "SaveSystemData/escaped",
        "prefs.sqlite3",
        "prefs.sqlite3-wal",
        "prefs.sqlite3-shm",
        "",
        ".",
        "SaveSystemData",
    };
    json record = Record();
    record["playerLevel"] = 4;
    {
        std::string error;
        auto db = engine::Database::Open(dir.path() / "prefs.sqlite3", &error);
        ASSERT_TRUE(db) << error;
        engine::Statement add(*db, "INSERT INTO save_journal(path, bytes) VALUES(?1, ?2)");
        for (const std::string& row : rows) {
            add.BindText(1, row);
            add.BindBlob(2, std::string("not a save"));
            ASSERT_EQ(add.Step(), engine::Statement::StepResult::Done);
            // SQLite accepts new bindings on a statement that has run only after a reset.
            add.Reset();
        }
        // A row of the game's own: still put in place.
        add.BindText(1, "saveload.json");
        add.BindBlob(2, record.dump());
        ASSERT_EQ(add.Step(), engine::Statement::StepResult::Done);
    }
    // Only names are compared, since the log and the store change in any run.
    std::set<std::string> names;
    for (const auto& [name, bytes] : Files())
        names.insert(name);

    GameRun r = Play("frames 3\nexpect-pref TotalCoins 2000\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The quotes are part of the searched text, so the empty row is found as '' and "." is not
    // confused with a longer path.
    for (const std::string& row : rows)
        EXPECT_NE(r.output.find("naming '" + row + "': not one of the game's save files"), std::string::npos)
            << "row '" << row << "'\n"
            << r.output;
    EXPECT_EQ(r.output.find("Progress can't be saved"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / escaped));
    EXPECT_TRUE(fs::is_empty(outside.path()));
    std::set<std::string> after;
    for (const auto& [name, bytes] : Files())
        after.insert(name);
    // The start moves the seed run's log to this name, so it is the one file expected to be new.
    after.erase("kestrova.log.1");
    EXPECT_EQ(after, names);
    EXPECT_EQ(Pref("TotalCoins"), "2000");
    // The valid row was applied although it came after ten refused ones: the level 4 from the
    // journal replaced the seeded value.
    EXPECT_EQ(Record()["playerLevel"], 4);
    std::string error;
    auto db = engine::Database::Open(dir.path() / "prefs.sqlite3", &error);
    engine::Statement left(*db, "SELECT count(*) FROM save_journal");
    ASSERT_EQ(left.Step(), engine::Statement::StepResult::Row);
    // Refused rows are deleted as well as the applied one, so the next start has nothing to warn
    // about again.
    EXPECT_EQ(left.ColumnInt64(0), 0);
}

TEST_F(Saves, PaymentsOfARunLockedAtQuitAreSavedAtTheNextStartExactlyOnce) {
    Seed();
    const fs::path recovery = dir.path() / "prefs.sqlite3.recovery";
    GameRun locked;
    {
        // Another program holds the store's write lock for the whole run, quit included.
        std::string error;
        auto other = engine::Database::Open(dir.path() / "prefs.sqlite3", &error);
        ASSERT_TRUE(other) << error;
        // In SQLite an exclusive transaction keeps every other connection from writing, so none of
        // the game's saves can reach the store.
        ASSERT_TRUE(other->Exec("BEGIN EXCLUSIVE", &error)) << error;
        locked = Play("frames 3\npay-reward 200 1\nframes 2\npay-reward 300 0\nframes 2\n");
        other->Exec("ROLLBACK");
    }
    EXPECT_EQ(locked.exitCode, 4) << locked.output;
    EXPECT_NE(locked.output.find("it is kept in '" + recovery.string() + "' and saved at the next start"),
              std::string::npos)
        << locked.output;
    EXPECT_EQ(Pref("TotalCoins"), "2000");
    // The bytes are kept because the next start removes the file, and the test puts it back later.
    const std::optional<std::string> kept = engine::AtomicFile::Read(recovery);
    ASSERT_TRUE(kept);

    // Both payments arrive together: 2000 + 200 + 300 = 2500 coins, and the one diamond makes 51.
    GameRun next = Play("frames 3\nexpect-pref TotalCoins 2500\nexpect-pref TotalDiamonds 51\n");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_FALSE(fs::exists(recovery));
    EXPECT_EQ(Pref("TotalCoins"), "2500");
    // The same file once more, as a start stopped right after saving it would leave it: not paid twice.
    std::ofstream(recovery) << *kept;
    // Paying the file a second time would give 2500 + 500 + 10 = 3010; only the new reward of 10
    // may count.
    GameRun again = Play("frames 3\npay-reward 10 0\nframes 2\nexpect-pref TotalCoins 2510\n");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_FALSE(fs::exists(recovery));
    EXPECT_EQ(Pref("TotalCoins"), "2510");
    // A recovery file that cannot be read is kept aside, and the game plays on.
    std::ofstream(recovery) << "{\"id\": \"x\", \"values\": [";
    GameRun unreadable = Play("frames 3\nexpect-pref TotalCoins 2510\n");
    EXPECT_EQ(unreadable.exitCode, 0) << unreadable.output;
    EXPECT_NE(unreadable.output.find("cannot be read"), std::string::npos) << unreadable.output;
    EXPECT_TRUE(fs::exists(recovery.string() + ".unreadable"));
    EXPECT_FALSE(fs::exists(recovery));
}

TEST_F(Saves, ALogThatLostSavesIsReportedOnceWithWhatWasKept) {
    Seed();
    // The game is killed before its quit-time save, after a payment. Meanwhile another program reads
    // the store from the state the seed left: SQLite copies nothing of the log into the database
    // while such a reader is there, so whatever the threads' timing, the log holds every save of
    // the run and the database none, and the note beside it says so.
    const fs::path left = dir.path().string() + "-left";
    {
        std::string error;
        auto reader = engine::Database::Open(dir.path() / "prefs.sqlite3", &error);
        ASSERT_TRUE(reader) << error;
        // A plain BEGIN takes no lock and no snapshot in SQLite; the read that follows is what
        // makes this connection a reader.
        ASSERT_TRUE(reader->Exec("BEGIN", &error) && reader->Exec("SELECT count(*) FROM prefs", &error))
            << error;
        // The number has to match the quit-time save. The check below reads the printed commit
        // name, so a change in the number of earlier commits fails there and not in the cases.
        GameRun killed = Play("frames 3\npay-reward 500 0\nframes 2\n", "", "KESTROVA_KILL_AT_COMMIT=4 ");
        ASSERT_NE(killed.output.find("killed at commit point: commit quit-time save"), std::string::npos)
            << killed.output;
        // Copied while the reader is there: its close would copy the log into the database.
        fs::copy(dir.path(), left, fs::copy_options::recursive);
    }
    const fs::path wal = dir.path() / "prefs.sqlite3-wal";
    // The header of a write-ahead log is 32 bytes long, so a larger file holds at least part of a
    // saved page.
    ASSERT_GT(fs::file_size(left / "prefs.sqlite3-wal"), 32u);

    const struct {
        const char* name;
        // Works on `wal` in the data folder, so it must run after the copy has been put there. The
        // copy in `left` stays intact for the next case.
        std::function<void()> damage;
        const char* reported; // null: nothing lost, nothing said
    } cases[] = {
        {"an intact log", [] {}, nullptr},
        {"a log cut short", [&] { fs::resize_file(wal, fs::file_size(wal) - 100); },
         "it is cut short or damaged"},
        {"a deleted log", [&] { fs::remove(wal); }, "it is missing"},
        {"a log with a flipped byte in its header (in a salt)",
         [&] {
             std::fstream f(wal, std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(17);
             const char byte = char(f.get());
             // Reading the byte moved the position on, and a file stream also needs a seek between
             // a read and a write.
             f.seekp(17);
             f.put(char(~byte)); // every bit turned, so it always differs
         },
         "it is cut short or damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.path());
        fs::copy(left, dir.path(), fs::copy_options::recursive);
        c.damage();
        // Only the intact log must give 2000 + 500 = 2500; the damaged cases check the report and
        // not a balance.
        GameRun r = Play(c.reported ? "frames 3\n" : "frames 3\nexpect-pref TotalCoins 2500\n");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const std::string marker = "lost saves (";
        size_t count = 0;
        // Counts all occurrences, because a loss reported twice is as much a failure as one not
        // reported.
        for (size_t at = r.output.find(marker); at != std::string::npos; at = r.output.find(marker, at + 1))
            ++count;
        EXPECT_EQ(count, c.reported ? 1u : 0u) << r.output;
        if (c.reported) {
            EXPECT_NE(r.output.find(std::string("lost saves (") + c.reported), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("the game goes on from the last save it kept ("), std::string::npos)
                << r.output;
        }
        // Both names come from the same array, so comparing the pointers is enough to pick the
        // case of the shortened log.
        if (c.reported && c.name == cases[1].name) {
            // Said once: the next start has nothing to say.
            GameRun again = Play("frames 3\n");
            EXPECT_EQ(again.output.find(marker), std::string::npos) << again.output;
        }
    }
    // This copy lies beside the temporary folder, not in it, so it is removed here.
    fs::remove_all(left);
}

TEST_F(Saves, AMissionAnimalWithoutATemplateStopsTheGameNamingFileAndField) {
    TempDir content;
    // Works on a copy of the default content, so that one name can be changed without touching the
    // original.
    for (const auto& entry : fs::directory_iterator(content::GameData::DefaultFolder()))
        fs::copy_file(entry.path(), content.path() / entry.path().filename());
    std::string maps = engine::AtomicFile::Read(content.path() / "maps.json").value();
    // The 6 is the length of the name with its two quotes. The first match is the first animal of
    // the first mission, which is the place the message must name.
    maps.replace(maps.find("\"Hare\""), 6, "\"Unicorn\"");
    std::ofstream(content.path() / "maps.json") << maps;
    GameRun r = Kestrova("--headless --frames 5 --data-dir " + (dir.path() / "data").string(),
                         "KESTROVA_CONTENT_DIR=" + content.path().string() + " ");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find("maps.json: maps[0].missionGroups[0].missions[0].animals[0]: no template named "
                            "\"Unicorn\""),
              std::string::npos)
        << r.output;
    // The content has to be checked before the data folder is created: a refused start leaves no
    // folder behind.
    EXPECT_FALSE(fs::exists(dir.path() / "data"));
}

TEST_F(Saves, AStartRemovesInterruptedSaveLeftoversAndKeepsThePreviousLog) {
    Seed();
    // Looks like the temporary file of a save that was interrupted before its rename. The notes
    // file beside it does not match that pattern and must stay.
    std::ofstream(dir.path() / "saveload.json.tmp.Ab12Cd") << "half";
    std::ofstream(dir.path() / "my.notes") << "mine";
    // Read before the next start, because that start moves this log aside and begins a new one.
    const std::string previous = engine::AtomicFile::Read(dir.path() / "kestrova.log").value();
    ASSERT_EQ(Kestrova("--headless --frames 5 --data-dir " + dir.path().string()).exitCode, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "saveload.json.tmp.Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir.path() / "my.notes"));
    EXPECT_EQ(engine::AtomicFile::Read(dir.path() / "kestrova.log.1").value_or(""), previous);
}

} // namespace

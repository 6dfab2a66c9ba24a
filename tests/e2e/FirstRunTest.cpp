// Whole-program runs on a fresh data folder: first-run seeding, a second start, bad content, and the
// game state in the script driver's dump.
#include "content/GameData.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

using engine::PlayerPrefs;

namespace {

// The preference store of a finished run, as (key → value text).
std::map<std::string, std::string> Prefs(const std::filesystem::path& dir) {
    // PlayerPrefs is one static store for the test process, so it is opened on the finished run's
    // folder and closed again before anything else uses it.
    std::string error;
    EXPECT_TRUE(PlayerPrefs::Open(dir, &error)) << error;
    std::map<std::string, std::string> out;
    // The kind is dropped and the values stay text, which is why numbers are compared as strings
    // such as "2000".
    for (auto& [key, kind, value] : PlayerPrefs::All())
        out[key] = value;
    PlayerPrefs::Close();
    return out;
}

TEST(FirstRun, AFreshDataFolderIsSeededOnceAndASecondRunKeepsTheBalances) {
    engine::test::TempDir dir;
    // Both runs get the same arguments, so only the state left in the folder can make them differ.
    const std::string args = "--headless --frames 120 --data-dir " + dir.path().string();
    GameRun first = Kestrova(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    auto prefs = Prefs(dir.path());
    // Indexing a map with an absent key inserts an empty string, so a preference that was never
    // written fails these comparisons.
    EXPECT_EQ(prefs["FirstRun"], "1");
    EXPECT_EQ(prefs["BgVolume"], "1");
    EXPECT_EQ(prefs["BtnVolume"], "1");
    EXPECT_EQ(prefs["TotalCoins"], "2000");
    EXPECT_EQ(prefs["TotalDiamonds"], "50");
    EXPECT_EQ(prefs["playerunlcokkils_0"], "1");
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(prefs["playerunlcokkils_" + std::to_string(i)], "0") << i;
    // Looked up with count, because indexing would create the very entry that must be absent.
    EXPECT_EQ(prefs.count("playerunlcokkils_6"), 0u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(prefs["SaveMapData"].rfind(R"({"Maps":[ {"unlock":"true", "selected":"true")", 0), 0u)
        << prefs["SaveMapData"];

    auto roster = engine::AtomicFile::Read(dir.path() / "SaveSystemData" / "CharactersData" /
                                           "CharactersData+Characters[].data");
    ASSERT_TRUE(roster);
    // The length 18 is passed explicitly, since the literal starts with a zero byte and would
    // otherwise end there as an empty string.
    EXPECT_EQ(roster->substr(0, 18),
              std::string("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06", 18));
    EXPECT_NE(roster->find(R"("Name":"Grey Wolf", "ID":"0", "isLock":"true")"), std::string::npos);
    auto record = engine::AtomicFile::Read(dir.path() / "saveload.json");
    ASSERT_TRUE(record);
    EXPECT_EQ(nlohmann::json::parse(*record)["name"], "Player1213");

    // A second start seeds nothing: a balance changed in between stays.
    std::string error;
    // The store is opened only after the first game has exited and closed before the second
    // starts, so the two processes never hold it together.
    ASSERT_TRUE(PlayerPrefs::Open(dir.path(), &error)) << error;
    PlayerPrefs::SetInt("TotalCoins", 1500);
    PlayerPrefs::Close();
    GameRun second = Kestrova(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    prefs = Prefs(dir.path());
    EXPECT_EQ(prefs["TotalCoins"], "1500");
    EXPECT_EQ(prefs["TotalDiamonds"], "50");
}

TEST(FirstRun, BadContentStopsTheGameBeforeAnythingIsWritten) {
    engine::test::TempDir content;
    for (const char* file : {"maps.json", "characters.json", "player.json", "ads.json"})
        std::filesystem::copy_file(content::GameData::DefaultFolder() / file, content.path() / file);
    // Opening the stream truncates the good copy. The other three files stay intact, so the
    // failure must come from this one, whose only character has a name and nothing else.
    std::ofstream(content.path() / "characters.json") << R"({"characters": [ {"name": "Wolf"} ]})";
    engine::test::TempDir dir;
    // This subfolder is named but not created here, so finding it afterwards would mean that the
    // game had made it.
    const auto data = dir.path() / "data";

    GameRun r = Kestrova("--headless --frames 5 --data-dir " + data.string(),
                         "KESTROVA_CONTENT_DIR=" + content.path().string() + " ");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("characters.json: characters[0].playerDescription: missing"), std::string::npos)
        << r.output;
    EXPECT_FALSE(std::filesystem::exists(data));
}

TEST(FirstRun, TheDumpShowsBalancesAndTheLevelModel) {
    engine::test::TempDir dir;
    const auto dump = dir.path() / "state.json";
    // The script has no quit line, yet the run must still end by itself with exit code 0.
    std::ofstream(dir.path() / "s.txt") << "wait-scene MainMenu\nframes 2\ndump " << dump.string() << "\n";
    GameRun r = Kestrova("--headless --data-dir " + dir.path().string() + " --script " +
                         (dir.path() / "s.txt").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto state = nlohmann::json::parse(std::ifstream(dump));
    // Whole objects are compared, so an additional key in the balances would fail the test as
    // well.
    EXPECT_EQ(state["balances"], (nlohmann::json{{"coins", 2000}, {"diamonds", 50}}));
    const auto& levels = state["levels"];
    EXPECT_EQ(levels["activeMap"], (nlohmann::json{{"id", 0}, {"name", "Birchwood Valley"}}));
    EXPECT_EQ(levels["activeMissionGroup"]["id"], 0);
    EXPECT_EQ(levels["activeMission"], (nlohmann::json{{"id", 0}, {"name", "Level 1"}}));
    // This has to stop the test on a mismatch, because the lines below index into the array and a
    // const JSON array does not check its bounds.
    ASSERT_EQ(levels["maps"].size(), 3u);
    const auto& first = levels["maps"][0]["missionGroups"][0]["missions"][0];
    EXPECT_EQ(first["unlock"], true);
    EXPECT_EQ(first["selected"], true);
    EXPECT_EQ(first["Completed"], false);
    EXPECT_EQ(levels["maps"][1]["unlock"], false);
    EXPECT_EQ(levels["maps"][2]["missionGroups"][2]["mode"], "Survival");
}

} // namespace

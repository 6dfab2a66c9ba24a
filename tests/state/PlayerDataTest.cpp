/*
 * Checks how the player record is reset, written to disk as JSON and read back. The PlayerDataTest
 * tests work through a PlayerData object and its file in the test's data folder, while the last
 * test turns a record into text and back in memory. Together they fix the order and number format
 * of the file, and what loading does with missing members, wrong types, no file or broken text.
 * The data folder must be set before a record is loaded or reset, since the file lies in it.
 */
#include "state/PlayerData.h"
#include "state/PlayerRecord.h"

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/GameFixture.h"

#include <nlohmann/json.hpp>

using Player = PlayerData::Player;

namespace {

class PlayerDataTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Application::SetDataFolder(data.path(), &error)) << error;
    }
    // Saved files are put in place by the background thread, right after their commit.
    std::string SavedText() {
        engine::PlayerPrefs::Flush();
        // The fallback keeps a missing file apart from an empty one, which one of the tests writes
        // on purpose.
        return engine::AtomicFile::Read(PlayerData::FilePath()).value_or("<missing>");
    }
};

TEST_F(PlayerDataTest, AFreshRecordIsWrittenPrettyInFieldOrderKeepingHuntsAndSkills) {
    Player asset;
    // Values that a reset does not produce. The checks below show the name, level and defence
    // overwritten, while maxHuntAnimal stays 12 and both skills stay as given.
    asset.name = "Designer";
    asset.playerLevel = 9;
    asset.maxHuntAnimal = 12;
    asset.maxDefence = 3.5f;
    asset.skills = {{10, 5.0f, false}, {35, 12.5f, true}};
    PlayerData record(asset);
    // No separate save follows: ResetData itself writes the file that is read next.
    record.ResetData();

    const std::string text = SavedText();
    EXPECT_EQ(PlayerData::FilePath(), data.path() / "saveload.json");
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 20) << text; // one member per line
    // ordered_json keeps the members in the order of the file. Plain nlohmann::json sorts them by
    // key, which would make the order check below meaningless.
    const auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> order;
    for (auto it = j.begin(); it != j.end(); ++it)
        order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"name", "playerLevel", "currentXP", "requiredXP",
                                               "maxHuntAnimal", "coinAgainstHealth", "currHealthCount",
                                               "maxHealth", "coinAgainstDefence", "currDefenceCount",
                                               "maxDefence", "coinAgainstAttack", "currAttackCount",
                                               "maxDamage", "coinAgainstSpeed", "currSpeedCount",
                                               "maxMovementSpeed", "maxAttackSpeed", "skills"}));
    EXPECT_EQ(j["name"], "Player1213");
    EXPECT_EQ(j["playerLevel"], 1);
    EXPECT_EQ(j["currentXP"], 0);
    EXPECT_EQ(j["requiredXP"], 400);
    EXPECT_EQ(j["maxHuntAnimal"], 12);
    for (const char* price :
         {"coinAgainstHealth", "coinAgainstDefence", "coinAgainstAttack", "coinAgainstSpeed"})
        EXPECT_EQ(j[price], 20) << price;
    for (const char* level : {"currHealthCount", "currDefenceCount", "currAttackCount", "currSpeedCount"})
        EXPECT_EQ(j[level], 1) << level;
    EXPECT_EQ(j["maxHealth"], 100);
    EXPECT_EQ(j["maxDamage"], 5);
    // Floats are written in their shortest form.
    EXPECT_NE(text.find("\"maxDefence\": 0.1,"), std::string::npos) << text;
    // Checked in the raw text because parsing hides the digits: 0.1f widened to a double would be
    // written as 0.10000000149011612.
    EXPECT_NE(text.find("\"maxMovementSpeed\": 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"maxAttackSpeed\": 0.2,"), std::string::npos) << text;
    EXPECT_EQ(j["skills"].dump(), R"([{"damagePercent":10,"coolDownTime":5.0,"unlock":false},)"
                                  R"({"damagePercent":35,"coolDownTime":12.5,"unlock":true}])");
}

TEST_F(PlayerDataTest, LoadingReplacesTheRecordMissingMembersReadingAsZero) {
    PlayerData record;
    // Values set before loading show that the file replaces the record and is not merged into it.
    record.player.skills = {{10, 5.0f, false}};
    record.player.maxDamage = 77;
    ASSERT_TRUE(
        engine::AtomicFile::Write(PlayerData::FilePath(),
                                  R"({"name":"Kit", "playerLevel":4, "maxDefence":0.25, "unknown":[1,2],
                                              "maxHealth":"150", "currentXP":2.0})"));
    record.LoadData();
    EXPECT_EQ(record.player.name, "Kit");
    EXPECT_EQ(record.player.playerLevel, 4);
    // The file holds 2.0, and the integer field takes it as 2.
    EXPECT_EQ(record.player.currentXP, 2);
    EXPECT_FLOAT_EQ(record.player.maxDefence, 0.25f);
    EXPECT_EQ(record.player.maxHealth, 0); // a text is not a number
    // It held 77 before the load, so a member missing from the file does not leave the old value
    // behind.
    EXPECT_EQ(record.player.maxDamage, 0);
    EXPECT_TRUE(record.player.skills.empty()); // no "skills" member: no skills
}

TEST_F(PlayerDataTest, WithoutAFileLoadingWritesAFreshOne) {
    PlayerData record;
    record.LoadData();
    // 400 is the value a reset gives, so loading without a file starts the record afresh.
    EXPECT_EQ(record.player.requiredXP, 400);
    // FromJson returns an optional, and an empty one never equals a record, so this also fails
    // when the file is missing or cannot be parsed.
    EXPECT_EQ(PlayerRecord::FromJson(SavedText()), record.player);
}

TEST_F(PlayerDataTest, AFileThatIsNotARecordLeavesTheRecordAndTheFile) {
    // In turn: an empty file, an object cut off before its closing brace, an array, a bare string,
    // and a name holding the byte 0xFF, which is not valid UTF-8.
    for (const std::string text :
         {"", "{\"name\": \"Kit\"", "[1, 2]", "\"Player1213\"", "{\"name\":\"\xFF\"}"}) {
        ASSERT_TRUE(engine::AtomicFile::Write(PlayerData::FilePath(), text));
        PlayerData record;
        record.player.name = "Kept";
        record.LoadData();
        EXPECT_EQ(record.player.name, "Kept") << text;
        // Unlike a missing file, a broken one is not replaced by a fresh record, so its content is
        // still there afterwards.
        EXPECT_EQ(SavedText(), text);
    }
}

TEST(PlayerRecord, ASavedRecordLoadsBackEqual) {
    Player p;
    // Letters outside ASCII and quotes must survive both the escaping and the encoding.
    p.name = "Ünïcode \"quoted\"";
    p.playerLevel = 12;
    p.requiredXP = 3260;
    p.maxDefence = 0.35f;
    // One third has no short decimal form, so equality holds only if enough digits are written to
    // give the same float back.
    p.maxMovementSpeed = 1.0f / 3.0f;
    p.skills = {{50, 20.0f, true}};
    EXPECT_EQ(PlayerRecord::FromJson(PlayerRecord::ToJson(p)), p);
}

} // namespace

/*
 * Checks that the shipped JSON data forms a campaign that can be played to its end, and that a
 * damaged data folder is refused with an error naming the file and the field. The first test loads
 * the default folder and walks its maps, groups and missions. The second gives each case its own
 * temporary copy of that folder, lets the case spoil one file and loads the result, so cases
 * cannot affect each other or the shipped files. Many expected messages quote shipped indexes and
 * values, so a change to the data can call for a change to the cases.
 */
#include "content/GameData.h"

#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

using content::GameData;
using nlohmann::ordered_json;

namespace {

// Progress reaches the end of a map only by a win while its last group is selected, and a survival
// run is never won: a survival group anywhere but at the very end would block the campaign.
TEST(GameData, TheShippedCampaignCanBeFinishedWithTheSurvivalGroupAsItsFinale) {
    GameData data;
    std::string error;
    ASSERT_TRUE(GameData::Load(GameData::DefaultFolder(), data, &error)) << error;

    // These are assertions, not expectations, because the loops and fixed indexes further down
    // rely on the counts.
    ASSERT_EQ(data.maps.size(), 3u);
    for (size_t i = 0; i < data.maps.size(); ++i) {
        const Maps& map = data.maps[i];
        // Ids must equal positions in the list, for maps here and for groups below.
        EXPECT_EQ(map.Id, int(i));
        const bool last = i + 1 == data.maps.size();
        // Two groups in each of the first two maps and three in the last make seven groups, or 35
        // missions.
        ASSERT_EQ(map.missionGroups.size(), last ? 3u : 2u) << map.name;
        for (size_t j = 0; j < map.missionGroups.size(); ++j) {
            const MissionGroups& group = map.missionGroups[j];
            EXPECT_EQ(group.Id, int(j));
            // True for one group alone, the third of the third map. Any other group marked
            // Survival fails the next line.
            const bool finale = last && j + 1 == map.missionGroups.size();
            EXPECT_EQ(group.modeType, finale ? Mode::Survival : Mode::MissionMode) << group.name;
            ASSERT_EQ(group.missions.size(), 5u) << group.name;
            for (size_t k = 0; k < 5; ++k) {
                const Missions& m = group.missions[k];
                EXPECT_EQ(m.name, "Level " + std::to_string(k + 1));
                EXPECT_FALSE(m.missionObjective.empty() || m.Description.empty());
                EXPECT_LE(m.animals.size(), 6u);
                // Ties two files together: a name used by a mission must have a species entry in
                // the hunt data.
                for (const Animals& a : m.animals)
                    EXPECT_TRUE(data.hunt.Species(a.animals)) << a.animals << " has no species values";
                // The first mission of a group has none before it, and k - 1 on an unsigned 0
                // would wrap to a huge index. It also means a new group may start easier than the
                // last one ended.
                if (k == 0) continue;
                const Missions& before = group.missions[k - 1];
                // Equal values pass; within a group, the number of animals, the coins and the
                // experience may stay level but never drop.
                EXPECT_GE(m.animals.size(), before.animals.size()) << group.name << " " << k;
                EXPECT_GE(m.rewardCoins, before.rewardCoins) << group.name << " " << k;
                EXPECT_GE(m.rewardXP, before.rewardXP) << group.name << " " << k;
            }
        }
        // In every map, the first group opens with a single animal and the second group closes
        // with the full six.
        EXPECT_EQ(map.missionGroups[0].missions[0].animals.size(), 1u);
        EXPECT_EQ(map.missionGroups[1].missions[4].animals.size(), 6u);
    }

    ASSERT_EQ(data.characters.size(), 6u);
    // The first character must cost nothing in either currency, so a new player has one to start
    // with; the others need a price in both.
    EXPECT_EQ(data.characters[0].priceCoins, 0);
    EXPECT_EQ(data.characters[0].priceDiamonds, 0);
    for (size_t i = 1; i < 6; ++i)
        EXPECT_TRUE(data.characters[i].priceCoins > 0 && data.characters[i].priceDiamonds > 0) << i;

    EXPECT_EQ(data.player.name, "Player1213");
    EXPECT_EQ(data.player.requiredXP, 400);
    ASSERT_EQ(data.player.skills.size(), 4u);
    EXPECT_GT(data.player.skills[3].damagePercent, data.player.skills[0].damagePercent);

    // Three interstitial units in turn; the second network's rewarded placement is its own.
    EXPECT_EQ(data.ads.first.fullscreenadID.size(), 3u);
    EXPECT_NE(data.ads.second.rewardedVideoPlacement, data.ads.second.videoPlacement);
    EXPECT_GT(data.ads.first.network.fillRate, 0.0);
}

// A copy of the shipped data folder whose files a case may edit.
class DataCopy {
public:
    // The loader sees nothing but this folder. A file it needs that is absent from this list would
    // be reported as unreadable, and that message would take the place of the one a case expects.
    DataCopy() {
        for (const char* file : {"maps.json", "characters.json", "player.json", "hunt.json",
                                 "population.json", "ads.json", "freeroam.json"})
            std::filesystem::copy_file(GameData::DefaultFolder() / file, dir_.path() / file);
    }
    // Changes one parsed file and writes it back, so the file stays valid JSON and the loader's
    // own field checks have to find the fault. The input stream is a temporary that closes before
    // the output stream empties the same file, and the output is closed on return, before Load
    // reads it.
    void Edit(const std::string& file, const std::function<void(ordered_json&)>& edit) {
        ordered_json j = ordered_json::parse(std::ifstream(dir_.path() / file));
        edit(j);
        std::ofstream(dir_.path() / file) << j.dump(2);
    }
    // Writes raw text without parsing, for cases where the file is cut short or has the wrong
    // top-level type.
    void Overwrite(const std::string& file, const std::string& text) {
        std::ofstream(dir_.path() / file) << text;
    }
    void Remove(const std::string& file) { std::filesystem::remove(dir_.path() / file); }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    engine::test::TempDir dir_;
};

// Each expected text is the file name, the path to the field with indexes from 0, and the
// complaint. The loader has to refuse the folder, put that text in a single line and leave the
// caller's data as it was.
TEST(GameData, AMalformedFileIsNamedWithTheFieldThatIsWrong) {
    struct Case {
        // Runs on a fresh copy and may edit, overwrite or remove files there. The text beside it
        // only has to occur within the error, so the loader may add words around it.
        std::function<void(DataCopy&)> spoil;
        std::string says;
    } cases[] = {
        {[](DataCopy& d) {
             d.Edit("maps.json", [](ordered_json& j) {
                 // Removing one field deep in the tree shows that the path is built through every
                 // level: map 0, group 1, mission 2, then the field.
                 j["maps"][0]["missionGroups"][1]["missions"][2].erase("rewardCoins");
             });
         },
         "maps.json: maps[0].missionGroups[1].missions[2].rewardCoins: missing"},
        {[](DataCopy& d) {
             d.Edit("maps.json",
                    [](ordered_json& j) { j["maps"][1]["missionGroups"][0]["modeType"] = "Hunt"; });
         },
         "maps.json: maps[1].missionGroups[0].modeType: expected \"MissionMode\" or \"Survival\""},
        {[](DataCopy& d) {
             d.Edit("maps.json", [](ordered_json& j) {
                 j["maps"][0]["missionGroups"][0]["missions"][0]["animals"] = ordered_json::array();
             });
         },
         "maps.json: maps[0].missionGroups[0].missions[0].animals: must not be empty"},
        {[](DataCopy& d) {
             d.Edit("maps.json", [](ordered_json& j) {
                 // Only the second animal is wrong, so the path has to end in the element's own
                 // index and not just in the list's name.
                 j["maps"][2]["missionGroups"][2]["missions"][4]["animals"][1] = 7;
             });
         },
         "maps.json: maps[2].missionGroups[2].missions[4].animals[1]: expected the name of an animal "
         "template"},
        {[](DataCopy& d) {
             d.Edit("maps.json", [](ordered_json& j) {
                 j["maps"][0]["missionGroups"][0]["missions"][1]["rewardXP"] = -5;
             });
         },
         "maps.json: maps[0].missionGroups[0].missions[1].rewardXP: must be at least 0"},
        {[](DataCopy& d) { d.Edit("maps.json", [](ordered_json& j) { j["maps"][0]["rewardCoin"] = 5; }); },
         "maps.json: maps[0].rewardCoin: is not a field of this record"},
        {[](DataCopy& d) {
             d.Edit("maps.json",
                    [](ordered_json& j) { j["maps"][1]["missionGroups"] = ordered_json::array(); });
         },
         "maps.json: maps[1].missionGroups: must not be empty"},
        {[](DataCopy& d) {
             // A number in quotes is not converted; the message repeats the text that was found.
             d.Edit("characters.json", [](ordered_json& j) { j["characters"][2]["priceCoins"] = "500"; });
         },
         "characters.json: characters[2].priceCoins: expected a whole number, found the text \"500\""},
        {[](DataCopy& d) {
             d.Edit("characters.json", [](ordered_json& j) { j["characters"] = ordered_json::array(); });
         },
         "characters.json: characters: must not be empty"},
        {[](DataCopy& d) {
             d.Edit("player.json", [](ordered_json& j) { j["player"]["skills"][1].erase("coolDownTime"); });
         },
         "player.json: player.skills[1].coolDownTime: missing"},
        {[](DataCopy& d) {
             // 3000000000 is whole but beyond 2147483647, the largest 32-bit signed value. It must
             // be refused rather than wrapped to a negative number, and it gets the same message
             // as a wrong type.
             d.Edit("player.json", [](ordered_json& j) { j["player"]["maxHealth"] = 3000000000u; });
         },
         "player.json: player.maxHealth: expected a whole number"},
        {[](DataCopy& d) { d.Edit("player.json", [](ordered_json& j) { j["player"]["name"] = " "; }); },
         "player.json: player.name: must not be empty"},
        {[](DataCopy& d) { d.Overwrite("maps.json", "{\"maps\": [ {\"name\": \"Cut"); },
         "maps.json: not valid JSON"},
        {[](DataCopy& d) { d.Overwrite("characters.json", "[]"); }, "characters.json: expected an object"},
        {[](DataCopy& d) { d.Remove("player.json"); }, "player.json: cannot be read"},
        {[](DataCopy& d) { d.Edit("hunt.json", [](ordered_json& j) { j["prey"][2]["noticeRun"] = 1.0; }); },
         "hunt.json: prey[2].noticeRun: must not be below noticeWalk"},
        {[](DataCopy& d) { d.Edit("hunt.json", [](ordered_json& j) { j["prey"][1]["name"] = "Hare"; }); },
         "hunt.json: prey[1].name: \"Hare\" is listed twice"},
        {[](DataCopy& d) {
             d.Edit("hunt.json", [](ordered_json& j) { j["survival"].erase("waveInterval"); });
         },
         "hunt.json: survival.waveInterval: missing"},
        {[](DataCopy& d) {
             d.Edit("population.json", [](ordered_json& j) { j["records"][0].erase("template"); });
         },
         "population.json: records[0].template: missing"},
        {[](DataCopy& d) {
             // The biome's layer is checked against the ground layers of the terrain, so a
             // well-formed string is still refused if no such layer exists.
             d.Edit("population.json",
                    [](ordered_json& j) { j["scenes"]["Gameplay"]["biomes"][1]["layers"][0] = "Snow"; });
         },
         "population.json: scenes.Gameplay.biomes[1].layers[0]: the terrain has no ground layer \"Snow\""},
        {[](DataCopy& d) {
             d.Edit("population.json", [](ordered_json& j) { j["records"][2]["MaxPopulation"] = -1; });
         },
         "population.json: records[2].MaxPopulation: must be at least 0"},
        {[](DataCopy& d) {
             d.Edit("population.json",
                    [](ordered_json& j) { j["scenes"]["Level2"]["m_MaxObjectsToSpawn"] = -5; });
         },
         "population.json: scenes.Level2.m_MaxObjectsToSpawn: must be at least 0"},
        {[](DataCopy& d) {
             d.Edit("population.json", [](ordered_json& j) { j["records"][1]["HeightType"] = "Space"; });
         },
         "population.json: records[1].HeightType: expected one of \"Land\", \"Air\", \"Water\""},
        {[](DataCopy& d) {
             // Wildlife entries refer to records by name within the same file, and an unknown name
             // is refused at load.
             d.Edit("population.json",
                    [](ordered_json& j) { j["scenes"]["Gameplay"]["biomes"][0]["wildlife"][0] = "Unicorn"; });
         },
         "population.json: scenes.Gameplay.biomes[0].wildlife[0]: no record named \"Unicorn\""},
        // Radii, fog and draw distance that would show the player objects appearing or vanishing.
        {[](DataCopy& d) {
             d.Edit("population.json", [](ordered_json& j) { j["scenes"]["Level1"]["m_MinRadius"] = 200; });
         },
         "population.json: scenes.Level1.m_MinRadius: must not be beyond m_MaxRadius (110)"},
        {[](DataCopy& d) {
             // Sets the despawn radius equal to the maximum radius of 110, which shows that the
             // limit is strict: equal is not enough.
             d.Edit("population.json",
                    [](ordered_json& j) { j["scenes"]["Gameplay"]["m_DespawnRadius"] = 110; });
         },
         "population.json: scenes.Gameplay.m_DespawnRadius: must be beyond m_MaxRadius (110)"},
        {[](DataCopy& d) {
             // Objects cut off at 250 would be in view, because fog covers them only from 379. The
             // limit comes from the fog, so the message states both distances.
             d.Edit("population.json",
                    [](ordered_json& j) { j["scenes"]["Gameplay"]["drawDistance"] = 250; });
         },
         "population.json: scenes.Gameplay.drawDistance: objects would appear in clear view at the draw "
         "distance (250), as the fog hides them only from 379 units"},
        {[](DataCopy& d) {
             // With no fog there is no distance at which objects are hidden. The edit is to
             // fogDensity, yet the error names drawDistance, the field whose value then shows.
             d.Edit("population.json", [](ordered_json& j) { j["scenes"]["Level1"]["fogDensity"] = 0; });
         },
         "population.json: scenes.Level1.drawDistance: objects would appear in clear view at the draw "
         "distance (600), as no fog ever hides them"},
        {[](DataCopy& d) {
             // Thinner fog hides things only from 303 units. Nodes switch at 250, and even the far
             // side of a group, at 250 + 44 = 294, is still short of that. Here too the error
             // names the distance and not the edited density.
             d.Edit("population.json", [](ordered_json& j) { j["scenes"]["Level2"]["fogDensity"] = 0.005; });
         },
         "population.json: scenes.Level2.SpawnNodeDeactivateDistance: spawn nodes would show and hide their "
         "groups in clear view at 250 units, as the fog hides them only from 303 units and a group reaches "
         "44 units beyond its node"},
        {[](DataCopy& d) {
             // Nodes have to switch off before the despawn radius is reached, so 300 is refused
             // against this scene's radius.
             d.Edit("population.json",
                    [](ordered_json& j) { j["scenes"]["Level2"]["SpawnNodeDeactivateDistance"] = 300; });
         },
         "population.json: scenes.Level2.SpawnNodeDeactivateDistance: must be inside m_DespawnRadius"},
        {[](DataCopy& d) {
             d.Edit("population.json", [](ordered_json& j) { j["flight"]["maxHeight"] = 5; });
         },
         "population.json: flight.maxHeight: must be above minHeight"},
        {[](DataCopy& d) {
             // The prey table in one file names species from another, so this check needs the hunt
             // data as well; the error belongs to the file that holds the bad name.
             d.Edit("population.json", [](ordered_json& j) { j["prey"]["Wildlife Wolf"] = "Dragon"; });
         },
         "population.json: prey.Wildlife Wolf: the hunt data has no species \"Dragon\""},
        {[](DataCopy& d) {
             // The lower limit is 0.125 and not merely above zero, and the message reports both
             // the limit and the value found.
             d.Edit("freeroam.json", [](ordered_json& j) { j["manaRegen"]["interval"] = 0; });
         },
         "freeroam.json: manaRegen.interval: must not be below 0.125, found 0"},
        {[](DataCopy& d) {
             d.Edit("freeroam.json", [](ordered_json& j) { j["arenaKillExp"]["Venom Boar"] = -5; });
         },
         "freeroam.json: arenaKillExp.Venom Boar: must be at least 0"},
        {[](DataCopy& d) { d.Edit("ads.json", [](ordered_json& j) { j["first"]["fillRate"] = 1.5; }); },
         "ads.json: first.fillRate: must be from 0 to 1, found 1.5"},
        {[](DataCopy& d) {
             d.Edit("ads.json",
                    [](ordered_json& j) { j["first"]["fullscreenadID"] = ordered_json::array(); });
         },
         "ads.json: first.fullscreenadID: must not be empty"},
        {[](DataCopy& d) { d.Edit("ads.json", [](ordered_json& j) { j["second"].erase("androidGameId"); }); },
         "ads.json: second.androidGameId: missing"},
        {[](DataCopy& d) { d.Edit("ads.json", [](ordered_json& j) { j["second"]["loadDelay"] = -1; }); },
         "ads.json: second.loadDelay: must not be below 0"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so each case starts from unspoiled files.
        DataCopy copy;
        c.spoil(copy);
        GameData data;
        // A marker that no load has written. If it survives, a failed Load did not hand over a
        // player read before the fault was met.
        data.player.name = "untouched";
        std::string error;
        EXPECT_FALSE(GameData::Load(copy.path(), data, &error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "expected: " << c.says << "\n     got: " << error;
        // The whole error has to fit on one line, including the case of broken JSON.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error; // one line
        EXPECT_EQ(data.player.name, "untouched");
    }
}

} // namespace

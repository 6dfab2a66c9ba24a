/*
 * Covers the progress tree of maps, mission groups and missions: resetting it, writing its flags
 * as text and reading them back. ResetData changes the tree in memory, and SaveGame then has to be
 * called to store the text. MapsProgress::Write and Read do the conversion on a plain list; Read
 * fills records that already exist, never adds any, and returns the problems it found. The tests
 * build trees of a given shape and compare all flags at once as a short string.
 */
#include "state/MapsData.h"
#include "state/MapsProgress.h"

#include "engine/platform/PlayerPrefs.h"
#include "state/GlobalValue.h"
#include "tests/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// `shape[i][j]` is the number of missions of group j of map i.
std::vector<Maps> Tree(const std::vector<std::vector<int>>& shape) {
    // Flags and names beyond the map's own name keep their defaults, and an unset flag is false.
    std::vector<Maps> maps(shape.size());
    for (size_t i = 0; i < shape.size(); ++i) {
        maps[i].name = "Map " + std::to_string(i);
        maps[i].missionGroups.resize(shape[i].size());
        for (size_t j = 0; j < shape[i].size(); ++j)
            maps[i].missionGroups[j].missions.resize(size_t(shape[i][j]));
    }
    return maps;
}

// Every flag of the tree, map by map, as "u s c" letters (upper case when set), for compact checks.
std::string FlagsOf(const std::vector<Maps>& maps) {
    // "USc" stands for unlocked and selected but not completed.
    auto f = [](bool u, bool s, bool c) {
        return std::string(u ? "U" : "u") + (s ? "S" : "s") + (c ? "C" : "c");
    };
    std::string out;
    for (const Maps& m : maps) {
        // A map's groups stand in round brackets and a group's missions in square ones, so a fresh
        // Tree({{1}}) gives "usc(usc[usc ]) ".
        out += f(m.unlock, m.selected, m.Completed) + "(";
        for (const MissionGroups& g : m.missionGroups) {
            out += f(g.unlock, g.selected, g.Completed) + "[";
            for (const Missions& k : g.missions)
                out += f(k.unlock, k.selected, k.Completed) + " ";
            out += "]";
        }
        out += ") ";
    }
    return out;
}

class MapsDataTest : public GameFixture {};

TEST_F(MapsDataTest, ResetOfOneMissionSavesTheExactText) {
    MapsData tree(Tree({{1}}));
    tree.ResetData();
    // Needed for the check below, because the reset by itself stores nothing.
    tree.SaveGame("");
    EXPECT_EQ(GlobalValue::SaveMapData(),
              R"({"Maps":[ {"unlock":"true", "selected":"true", "Completed":"false", "MissionGroups":[ )"
              R"({"unlock":"true", "selected":"true", "Completed":"false", "Missions":[ )"
              R"({"unlock":"true", "selected":"true", "Completed":"false"} ]} ]} ]})");
    // The text is also logged.
    bool logged = false;
    for (const std::string& line : engine::Debug::CapturedLines())
        logged |= line.find(R"({"Maps":[ {"unlock":"true")") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(MapsDataTest, ResetOfATwoMapTreeOpensOnlyTheFirstMissionAndKeepsCompletedMapsAndGroups) {
    MapsData tree(Tree({{2, 1}, {1}}));
    // Ids, flags and names are filled with values that the reset has to replace; on a fresh tree
    // most of the checks would pass without any reset.
    for (Maps& m : tree.maps) {
        m.Id = 7;
        m.unlock = m.selected = true;
        for (MissionGroups& g : m.missionGroups)
            for (Missions& k : g.missions)
                k.unlock = k.selected = k.Completed = true, k.name = "Old";
    }
    // Set on a map and on a group that the reset does not open, to show that Completed outlives it
    // at these two levels while the missions lose theirs.
    tree.maps[1].Completed = true;
    tree.maps[0].missionGroups[1].Completed = true;
    tree.ResetData();

    // The first map, its first group and that group's first mission are opened and selected. The
    // capital C remains on the second group and the second map, and on no mission.
    EXPECT_EQ(FlagsOf(tree.maps), "USc(USc[USc usc ]usC[usc ]) usC(usc[usc ]) ");
    EXPECT_EQ(tree.maps[1].Id, 1);
    // Ids count from 0 within the parent: this is the second group of its map, whatever other maps
    // hold.
    EXPECT_EQ(tree.maps[0].missionGroups[1].Id, 1);
    EXPECT_EQ(tree.maps[0].missionGroups[0].missions[1].Id, 1);
    // Names restart in every group.
    EXPECT_EQ(tree.maps[0].missionGroups[0].missions[0].name, "Level 1");
    EXPECT_EQ(tree.maps[0].missionGroups[0].missions[1].name, "Level 2");
    EXPECT_EQ(tree.maps[0].missionGroups[1].missions[0].name, "Level 1");
    EXPECT_EQ(tree.maps[1].missionGroups[0].missions[0].name, "Level 1");
    EXPECT_EQ(GlobalValue::SaveMapData(), ""); // a reset writes nothing

    // Write is called directly here, so the text can be checked while the store stays empty.
    EXPECT_EQ(MapsProgress::Write(tree.maps, ""),
              R"({"Maps":[ {"unlock":"true", "selected":"true", "Completed":"false", "MissionGroups":[ )"
              R"({"unlock":"true", "selected":"true", "Completed":"false", "Missions":[ )"
              R"({"unlock":"true", "selected":"true", "Completed":"false"}, )"
              R"({"unlock":"false", "selected":"false", "Completed":"false"} ]}, )"
              R"({"unlock":"false", "selected":"false", "Completed":"true", "Missions":[ )"
              R"({"unlock":"false", "selected":"false", "Completed":"false"} ]} ]}, )"
              R"({"unlock":"false", "selected":"false", "Completed":"true", "MissionGroups":[ )"
              R"({"unlock":"false", "selected":"false", "Completed":"false", "Missions":[ )"
              R"({"unlock":"false", "selected":"false", "Completed":"false"} ]} ]} ]})");
}

TEST(MapsProgress, FlagValuesReadByWordThenByPresence) {
    // "true" and "false" are recognised whatever their case and surrounding spaces. Any other text
    // counts as true if it is not empty, so even "0" is true. An empty string, null or a missing
    // member gives false.
    struct Case {
        const char* member; // the saved "unlock" member, or empty for none
        bool expected;
    } cases[] = {
        {R"("unlock":"true")", true},     {R"("unlock":"True")", true},
        {R"("unlock":" FALSE ")", false}, {R"("unlock":"false")", false},
        {R"("unlock":"yes")", true},      {R"("unlock":"0")", true},
        {R"("unlock":"")", false},        {"", false},
        {R"("unlock":true)", true},       {R"("unlock":false)", false},
        {R"("unlock":null)", false},
    };
    for (const Case& c : cases) {
        std::vector<Maps> maps = Tree({{1}});
        // Starts from the opposite value, so a pass proves that Read set the flag, even where the
        // member is missing.
        maps[0].unlock = !c.expected;
        const std::string text = std::string(R"({"Maps":[ {)") + c.member + "} ]}";
        EXPECT_TRUE(MapsProgress::Read(maps, text, "").empty()) << text;
        EXPECT_EQ(maps[0].unlock, c.expected) << text;
    }
}

TEST(MapsProgress, RecordsTheTextDoesNotReachKeepTheirFlags) {
    std::vector<Maps> maps = Tree({{1, 1}, {1}});
    // These three flags sit in records that the text does not mention: the second group, its
    // mission and the second map.
    maps[0].missionGroups[1].unlock = true;
    maps[0].missionGroups[1].missions[0].Completed = true;
    maps[1].selected = true;
    const std::string text =
        R"({"Maps":[ {"unlock":"true", "MissionGroups":[ {"Completed":"true", "Missions":[ {"selected":"true"} ]} ]} ]})";
    EXPECT_TRUE(MapsProgress::Read(maps, text, "").empty());
    // Within a record that the text does reach, a missing member clears the flag; a record it does
    // not reach is left as it was.
    EXPECT_EQ(FlagsOf(maps), "Usc(usC[uSc ]Usc[usC ]) uSc(usc[usc ]) ");
}

TEST(MapsProgress, SavedListsLongerThanTheRecordsAreReadOnlyAsFarAsTheRecordsGo) {
    std::vector<Maps> maps = Tree({{1}});
    const std::string text =
        R"({"Maps":[ {"unlock":"true", "MissionGroups":[ {"unlock":"true", "Missions":[ )"
        R"({"unlock":"true"}, {"unlock":"true"} ]}, {"unlock":"true"} ]}, {"unlock":"true"} ]})";
    const auto problems = MapsProgress::Read(maps, text, "");
    // One problem for each surplus entry: a second mission, a second group and a second map. The
    // entries that do have a record are read all the same.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(FlagsOf(maps), "Usc(Usc[Usc ]) ");
}

TEST(MapsProgress, TextThatCannotBeReadLeavesEveryFlag) {
    const std::string good = R"({"Maps":[ {"unlock":"true", "MissionGroups":[ {"unlock":"true"} ]} ]})";
    const std::string cases[] = {
        "not json at all",           good.substr(0, good.size() - 3), // cut short
        R"([ {"unlock":"true"} ])",  R"({"Maps":{"unlock":"true"}})", R"({"Levels":[ {"unlock":"true"} ]})",
        R"({"Maps":[ "true", 5 ]})",
    };
    for (const std::string& text : cases) {
        std::vector<Maps> maps = Tree({{1}});
        // A reader that began to apply the text before finding the fault would clear these two
        // flags or set the map's unlock.
        maps[0].selected = maps[0].missionGroups[0].Completed = true;
        EXPECT_FALSE(MapsProgress::Read(maps, text, "").empty()) << text;
        EXPECT_EQ(FlagsOf(maps), "uSc(usC[usc ]) ") << text;
    }
}

TEST(MapsProgress, TheNameSuffixesTheTopLevelMember) {
    std::vector<Maps> maps = Tree({{2}});
    maps[0].missionGroups[0].missions[1].Completed = true;
    const std::string text = MapsProgress::Write(maps, "Backup");
    // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
    // the text begins with the suffixed member.
    EXPECT_EQ(text.rfind(R"({"MapsBackup":[ )", 0), 0u) << text;
    std::vector<Maps> read = Tree({{2}});
    // The suffix has to match on reading too. This failed read changes nothing, so the same tree
    // serves for the next one.
    EXPECT_FALSE(MapsProgress::Read(read, text, "").empty()); // no "Maps" member
    EXPECT_TRUE(MapsProgress::Read(read, text, "Backup").empty());
    // Flags are all that the text carries, so they are what can be compared after the round trip.
    EXPECT_EQ(FlagsOf(read), FlagsOf(maps));
}

} // namespace

// The map and mission selection screen: buttons and highlights, group changes, survival detail.
#include "tests/ui/MenuFixture.h"

#include "engine/ui/Selectable.h"
#include "levels/EventHandlerMaps.h"
#include "levels/MissionBtnScript.h"
#include "levels/MissionGroupController.h"
#include "ui/MapManager.h"

using namespace engine;

namespace {

class MapManagerTest : public MenuFixture {
protected:
    // Goes the player's way through character selection, so the screen is built as it is in play.
    // The result is the registered manager, which exists only while the map screen is open.
    MapManager* OpenMaps() {
        OpenMenu();
        Click(kPlay);
        Click(kCharsPlay);
        return MapManager::Registered();
    }
    // The path must name an object that carries a Button. At also finds objects that are switched
    // off, so a button on a hidden panel can be asked about too.
    static bool Interactable(const std::string& path) {
        return At(path)->GetComponent<Button>()->IsInteractable();
    }
    // Unlocks every mission of `group` of map 0 (as progress would).
    static void UnlockGroup(int group) {
        // Only the data changes and no event is raised, so an open screen shows the new state when
        // a later click makes it refresh. Tests therefore call this before the click whose outcome
        // depends on it.
        MissionGroups& g = EventHandlerMaps::Registered()->mapsData->maps[0].missionGroups[size_t(group)];
        g.unlock = true;
        for (Missions& m : g.missions)
            m.unlock = true;
    }
    static inline const std::string kPanel = "MapSelection(Clone)/winMissions";
};

TEST_F(MapManagerTest, FirstVisitShowsTheActiveMissionWithLocksAndArrowStates) {
    MapManager* maps = OpenMaps();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(TextAt(kPanel + "/MapSelect"), "Birchwood Valley");
    EXPECT_EQ(TextAt(kPanel + "/MissionDetail/LevelNumberText"), "1/5");
    EXPECT_EQ(TextAt(kPanel + "/MissionDetail/txtMissionObjective"), "Hunt a hare");
    EXPECT_FALSE(Interactable(kPanel + "/btnLevelBack")) << "first mission";
    EXPECT_TRUE(Interactable(kPanel + "/btnLevelNext"));
    EXPECT_TRUE(Interactable(kStart));
    ASSERT_EQ(maps->mission.size(), 5u);
    auto* first = maps->mission[0]->GetComponent<MissionBtnScript>();
    auto* second = maps->mission[1]->GetComponent<MissionBtnScript>();
    EXPECT_TRUE(first->SelectedImage->gameObject()->activeSelf());
    EXPECT_FALSE(first->LockImage->gameObject()->activeSelf());
    EXPECT_TRUE(second->LockImage->gameObject()->activeSelf());
    // A locked mission is closed off twice: its button is not interactable, and it has no handler
    // that could run if it were pressed anyway.
    EXPECT_FALSE(maps->mission[1]->GetComponent<Button>()->interactable);
    EXPECT_TRUE(maps->mission[1]->GetComponent<Button>()->onClick.empty())
        << "no handler on a locked mission";

    // Stepping to the locked second mission disables the start button; its highlight does not move.
    Click(kPanel + "/btnLevelNext");
    // The arrows browse locked missions as well: the detail moves on to the second one while the
    // highlight stays on the first, and Start is what refuses the locked mission.
    EXPECT_EQ(TextAt(kPanel + "/MissionDetail/LevelNumberText"), "2/5");
    EXPECT_FALSE(Interactable(kStart));
    EXPECT_TRUE(Interactable(kPanel + "/btnLevelBack"));
    EXPECT_TRUE(first->SelectedImage->gameObject()->activeSelf());
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::Next));

    // Choosing the open first mission again enables Start.
    ASSERT_TRUE(ui::Click(maps->mission[0]->GetComponent<Button>()).ok);
    // The button is clicked through its pointer rather than its path, so the frames that the
    // fixture's Click would run are run here.
    Frames(2);
    EXPECT_EQ(TextAt(kPanel + "/MissionDetail/LevelNumberText"), "1/5");
    EXPECT_TRUE(Interactable(kStart)) << "SelectMission refreshes the start button";
}

TEST_F(MapManagerTest, LastMissionOfAGroupDisablesNext) {
    OpenMaps();
    UnlockGroup(0);
    // The screen opens on mission 1 of 5, so four steps reach the last one.
    for (int i = 0; i < 4; ++i)
        Click(kPanel + "/btnLevelNext");
    EXPECT_EQ(TextAt(kPanel + "/MissionDetail/LevelNumberText"), "5/5");
    EXPECT_FALSE(Interactable(kPanel + "/btnLevelNext"));
    // Start stays usable because the whole group was unlocked; Next is off only because no mission
    // follows.
    EXPECT_TRUE(Interactable(kStart));
}

TEST_F(MapManagerTest, AGroupChangeRebuildsTheMissionButtonsAndMovesTheHighlight) {
    MapManager* maps = OpenMaps();
    // Done before the group is chosen, so that the rebuilt buttons are made from unlocked data and
    // come out without locks.
    UnlockGroup(1);
    // Kept only to compare addresses; it must not be dereferenced after the group change, which
    // replaces the buttons.
    GameObject* oldFirst = maps->mission[0].get();
    Click(kPanel + "/missionGroupParent/Group1");
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    EXPECT_EQ(levels->ActiveMissionGroup()->Id, 1);
    ASSERT_EQ(maps->mission.size(), 5u);
    EXPECT_NE(maps->mission[0].get(), oldFirst) << "rebuilt";
    for (auto& m : maps->mission)
        EXPECT_FALSE(m->GetComponent<MissionBtnScript>()->LockImage->gameObject()->activeSelf());
    // Group buttons sit in obj in group order, so the index is the group's number.
    auto highlighted = [&](int g) {
        return maps->obj[size_t(g)]
            ->GetComponent<MissionGroupController>()
            ->selectedImage->gameObject()
            ->activeSelf();
    };
    EXPECT_FALSE(highlighted(0));
    EXPECT_TRUE(highlighted(1));
    EXPECT_TRUE(Interactable(kStart));
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::play));

    // Choosing the active group again changes nothing.
    GameObject* current = maps->mission[0].get();
    Click(kPanel + "/missionGroupParent/Group1");
    EXPECT_EQ(maps->mission[0].get(), current);

    // Choosing an unlocked mission moves the mission highlight and the detail.
    Click(kPanel + "/Missions/missionBtnPosition/Mission3");
    // Ids count from 0 and the label from 1, so Mission3 has Id 3 and reads "4/5".
    EXPECT_EQ(levels->ActiveMission()->Id, 3);
    EXPECT_EQ(TextAt(kPanel + "/MissionDetail/LevelNumberText"), "4/5");
    EXPECT_TRUE(
        maps->mission[3]->GetComponent<MissionBtnScript>()->SelectedImage->gameObject()->activeSelf());
    EXPECT_FALSE(
        maps->mission[0]->GetComponent<MissionBtnScript>()->SelectedImage->gameObject()->activeSelf());
}

TEST_F(MapManagerTest, ASurvivalGroupShowsItsOwnDetailAndAlwaysAllowsStarting) {
    OpenMaps();
    Click(kPanel + "/btnAllMaps");
    // The third map is locked on a fresh start, yet its card can be clicked and opens its groups.
    Click("MapSelection(Clone)/winMaps/MapSlot2/Map2");
    const std::string detail = kPanel + "/MissionDetail/txtMissionHeader";
    // Read before the survival group is chosen. TextAt also reads hidden objects, so the same text
    // can be compared at the end, when the mission detail is switched off.
    const std::string before = TextAt(detail);
    Click(kPanel + "/missionGroupParent/Group2"); // "Scorched Earth", locked
    EXPECT_TRUE(Live(kPanel + "/ModeDetail"));
    EXPECT_FALSE(Live(kPanel + "/MissionDetail"));
    EXPECT_EQ(TextAt(kPanel + "/ModeDetail/txtmodeObjective"), " Survival Mode ");
    EXPECT_EQ(TextAt(kPanel + "/ModeDetail/txtmodeDescription"),
              " You have to kill each Animal to earn Coins ");
    EXPECT_EQ(TextAt(kPanel + "/ModeDetail/txtSurvivalCoins"), "50 Coins per Kill");
    // An ordinary locked group would leave Start disabled, as the second map does in the next
    // test.
    EXPECT_TRUE(Interactable(kStart)) << "regardless of locks";
    EXPECT_EQ(TextAt(detail), before) << "the mission detail keeps what it showed";
}

TEST_F(MapManagerTest, PickingAMapOnTheMapPanelReplacesTheGroupButtons) {
    MapManager* maps = OpenMaps();
    // The first map's second group is locked, and says so on its card.
    EXPECT_FALSE(Live(kPanel + "/missionGroupParent/Group0/lockImage"));
    EXPECT_TRUE(Live(kPanel + "/missionGroupParent/Group1/lockImage"));
    Click(kPanel + "/btnAllMaps");
    EXPECT_TRUE(Live("MapSelection(Clone)/winMaps"));
    EXPECT_FALSE(Live(kPanel));
    ASSERT_EQ(maps->mapObj.size(), 3u);
    // Only the first map is open on a fresh start: the others wear their locks.
    EXPECT_FALSE(Live("MapSelection(Clone)/winMaps/MapSlot0/Map0/lockImage"));
    EXPECT_TRUE(Live("MapSelection(Clone)/winMaps/MapSlot1/Map1/lockImage"));
    EXPECT_TRUE(Live("MapSelection(Clone)/winMaps/MapSlot2/Map2/lockImage"));
    Click("MapSelection(Clone)/winMaps/MapSlot1/Map1");
    EXPECT_TRUE(Live(kPanel));
    EXPECT_EQ(TextAt(kPanel + "/MapSelect"), "Frostfang Ridge");
    // The parent may hold other children, so only those with a group controller count. The first
    // map has at least two groups of its own, and any left behind would push the sum above 2.
    int groupButtons = 0;
    Transform* parent = At(kPanel + "/missionGroupParent")->transform();
    for (int i = 0; i < parent->childCount(); ++i)
        groupButtons += parent->GetChild(i)->gameObject()->GetComponent<MissionGroupController>() != nullptr;
    EXPECT_EQ(groupButtons, 2) << "only the new map's groups";
    EXPECT_EQ(TextAt(kPanel + "/missionGroupParent/Group0/txtName"), "Snowline");
    EXPECT_TRUE(Live(kPanel + "/missionGroupParent/Group0/lockImage"));
    // Opening a locked map is allowed; its lock takes effect here, at the Start button.
    EXPECT_FALSE(Interactable(kStart)) << "the new map's first mission is locked";
}

} // namespace

/*
 * Checks which map, mission group and mission the level model holds active, which events it raises
 * on a change and how it refreshes a selection screen. The fixture owns the tree of maps and the
 * model refers to that same tree, so tests edit flags and lists directly and then ask the model
 * what it sees. Load shapes the tree and loads the scene that creates the model, which picks its
 * first mission at that moment; saved progress therefore has to be stored before Load. A Recorder
 * attached afterwards lists the events, and Active writes the current place as map/group/mission.
 */
#include "levels/EventHandlerMaps.h"

#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "levels/MapSelectionView.h"
#include "state/GlobalValue.h"
#include "state/MapsProgress.h"
#include "state/MyInitializer.h"
#include "tests/GameFixture.h"

using namespace engine;

namespace {

// Writes down every event of the level model, and what the model held when the map changed.
class Recorder final : public Behaviour {
    KES_COMPONENT(Recorder, Behaviour)
public:
    void Watch(EventHandlerMaps* levels) {
        // The model is stored before subscribing because OnMap reads it.
        model = levels;
        levels->MapChanged.Subscribe(this, &Recorder::OnMap);
        levels->MissionGroupChanged.Subscribe(this, &Recorder::OnGroup);
        levels->MissionChanged.Subscribe(this, &Recorder::OnMission);
    }
    void OnMap(Maps* m) {
        events.push_back("map " + Id(m));
        // Read while the map event is still being delivered, so it shows what a map handler finds
        // if it asks for the group and mission at that point.
        seenWithMap = Id(model->ActiveMissionGroup()) + "/" + Id(model->ActiveMission());
    }
    void OnGroup(MissionGroups* g) { events.push_back("group " + Id(g)); }
    void OnMission(Missions* k) { events.push_back("mission " + Id(k)); }
    // A null record reads as "none", so handlers and Active also work when the model has nothing
    // to offer.
    template <class R> static std::string Id(R* r) { return r ? std::to_string(r->Id) : "none"; }

    EventHandlerMaps* model = nullptr;
    std::vector<std::string> events;
    std::string seenWithMap;
};

// Stands in for the selection screen and lists the calls it gets in order, with the group id where
// there is one. No test hands it to the model, which has to find it among the live objects.
class FakeSelectionScreen final : public Behaviour, public MapSelectionView {
    KES_COMPONENT(FakeSelectionScreen, Behaviour)
public:
    void PlayButtonHandler() override { calls.push_back("PlayButtonHandler"); }
    void SelectMissionGroup(int id) override { calls.push_back("SelectMissionGroup " + std::to_string(id)); }
    void SpawnMission() override { calls.push_back("SpawnMission"); }
    std::vector<std::string> calls;
};

class EventHandlerMapsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GlobalValue::SetFirstRun(1); // no seeding: these tests drive the level model themselves
        // The builder runs on every load of the scene, so loading "Levels" again makes a second
        // initializer and a second model. The reload test depends on that.
        engine->RegisterScene({"Levels", -1, nullptr, [this](Scene&, std::any&) {
                                   auto* init =
                                       GameObject::Create("MyInitializer")->AddComponent<MyInitializer>();
                                   // The model gets its maps through this pointer to the fixture's
                                   // tree, which is why an edit to tree is seen by the model at
                                   // once.
                                   init->mapsData = &tree;
                                   init->dontDestroy = true;
                                   auto* levels =
                                       GameObject::Create("Holder")->AddComponent<EventHandlerMaps>();
                                   levels->dontDestroy = true;
                               }});
        engine->RegisterScene({"Elsewhere", -1, nullptr, [](Scene&, std::any&) {}});
    }
    // Builds the tree (`shape[i][j]` missions in group j of map i), numbered and reset, and loads
    // the scene with the level model.
    EventHandlerMaps* Load(const std::vector<std::vector<int>>& shape) {
        // Assigning fresh maps drops all flags and lists of an earlier shape. For example {{2},
        // {1, 3}} gives map 0 one group of two missions, and map 1 two groups with one and three
        // missions.
        tree.maps.assign(shape.size(), Maps{});
        for (size_t i = 0; i < shape.size(); ++i) {
            tree.maps[i].missionGroups.resize(shape[i].size());
            for (size_t j = 0; j < shape[i].size(); ++j)
                tree.maps[i].missionGroups[j].missions.resize(size_t(shape[i][j]));
        }
        // Numbering has to wait until all lists have their final size, and has to come before the
        // load, since the model chooses its active mission while it is created.
        tree.ResetData();
        engine->LoadSceneNow("Levels");
        return EventHandlerMaps::Registered();
    }
    // Attached after Load, so the events raised while the model chose its first mission are not in
    // the list.
    Recorder* Watch(EventHandlerMaps* levels) {
        auto* r = GameObject::Create("Recorder")->AddComponent<Recorder>();
        r->Watch(levels);
        return r;
    }
    static std::string Active(EventHandlerMaps* l) {
        return Recorder::Id(l->ActiveMap()) + "/" + Recorder::Id(l->ActiveMissionGroup()) + "/" +
               Recorder::Id(l->ActiveMission());
    }
    // The arguments are positions in the lists and are not range checked. The reference is good
    // only until one of those lists is resized or reserved.
    Missions& Mission(int map, int group, int mission) {
        return tree.maps[size_t(map)].missionGroups[size_t(group)].missions[size_t(mission)];
    }

    MapsData tree;
};

TEST_F(EventHandlerMapsTest, CreationRestoresTheSavedFlagsAndChoosesTheFirstIncompleteMission) {
    std::vector<Maps> saved(2);
    saved[0].missionGroups.resize(2);
    // The groups are marked completed while their missions stay open; the group flags are enough
    // for map 0 to be passed over.
    for (auto& g : saved[0].missionGroups)
        g.Completed = true, g.missions.resize(2);
    saved[1].unlock = true;
    saved[1].missionGroups.resize(1);
    saved[1].missionGroups[0].missions.resize(3);
    saved[1].missionGroups[0].missions[0].Completed = true;
    // Stored before Load because the model reads the saved text once, on creation. With map 0 done
    // and mission 0 of map 1 completed, the choice falls on 1/0/1.
    GlobalValue::SetSaveMapData(MapsProgress::Write(saved, ""));

    EventHandlerMaps* levels = Load({{2, 2}, {3}});
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->mapsData.get(), &tree);
    EXPECT_EQ(levels->SavedLevelDataJson, GlobalValue::SaveMapData());
    EXPECT_TRUE(tree.maps[1].unlock);
    EXPECT_FALSE(tree.maps[0].unlock); // the saved flags replace the reset ones
    EXPECT_EQ(Active(levels), "1/0/1");
    EXPECT_EQ(levels->ActiveMap(), &tree.maps[1]); // references into the shared tree, not copies
}

// The model keeps places in the tree: the lists may grow (and move in memory) under it, and a
// place the tree lost reads as none instead of a stale record.
TEST_F(EventHandlerMapsTest, TheActiveRecordsFollowTheTreeWhenItsListsMove) {
    EventHandlerMaps* levels = Load({{2}, {1, 3}});
    levels->SelectMap(1);
    levels->SetMissionGroup(1);
    levels->SelectMission(2);
    ASSERT_EQ(Active(levels), "1/1/2");
    // Asking for more than the capacity forces the list into a new block, so a model that kept
    // pointers would now hold dangling ones. The expectations below take fresh addresses for the
    // same reason.
    tree.maps.reserve(tree.maps.capacity() + 8);
    tree.maps[1].missionGroups.reserve(16);
    tree.maps[1].missionGroups[1].missions.reserve(16);
    EXPECT_EQ(levels->ActiveMission(), &Mission(1, 1, 2));
    EXPECT_EQ(levels->ActiveMissionGroup(), &tree.maps[1].missionGroups[1]);
    EXPECT_EQ(Active(levels), "1/1/2");
    // The list shrinks from three missions to one, so position 2 no longer exists. The map and
    // group are still there and stay active; only the mission reads as none.
    tree.maps[1].missionGroups[1].missions.resize(1);
    EXPECT_EQ(levels->ActiveMission(), nullptr);
    EXPECT_EQ(Active(levels), "1/1/none");
}

TEST_F(EventHandlerMapsTest, SelectingAMapRaisesMapThenGroupThenMission) {
    EventHandlerMaps* levels = Load({{2}, {1, 3}});
    // This is the only mission of group 0 in map 1, so that group counts as done and selecting the
    // map goes on to group 1.
    Mission(1, 0, 0).Completed = true;
    Recorder* r = Watch(levels);
    levels->SelectMap(1);
    EXPECT_EQ(r->events, (std::vector<std::string>{"map 1", "group 1", "mission 0"}));
    EXPECT_EQ(r->seenWithMap, "0/0"); // the map's handlers see the previous group and mission
    EXPECT_EQ(Active(levels), "1/1/0");
}

TEST_F(EventHandlerMapsTest, NavigationStopsAtBothEndsWithoutEvents) {
    EventHandlerMaps* levels = Load({{3}, {1}});
    Recorder* r = Watch(levels);
    // A step within a group raises one event, for the mission; a change of map raises three, for
    // map, group and mission. A refused step raises none and leaves the place as it was.
    struct Step {
        std::function<void()> action;
        std::string active;
        size_t newEvents;
    } steps[] = {
        {[&] { levels->PreviousMission(); }, "0/0/0", 0}, {[&] { levels->PreviousMap(); }, "0/0/0", 0},
        {[&] { levels->NextMission(); }, "0/0/1", 1},     {[&] { levels->NextMission(); }, "0/0/2", 1},
        {[&] { levels->NextMission(); }, "0/0/2", 0},     {[&] { levels->PreviousMission(); }, "0/0/1", 1},
        {[&] { levels->SelectMission(3); }, "0/0/1", 0},  {[&] { levels->SelectMission(-1); }, "0/0/1", 0},
        {[&] { levels->NextMap(); }, "1/0/0", 3},         {[&] { levels->NextMap(); }, "1/0/0", 0},
        {[&] { levels->SelectMap(2); }, "1/0/0", 0},      {[&] { levels->SelectMap(-1); }, "1/0/0", 0},
        {[&] { levels->PreviousMap(); }, "0/0/0", 3},
    };
    // The steps share one model, so each starts where the one before ended and their order
    // matters. The last one returns to 0/0/0, not to mission 1 where map 0 was left: a map is
    // entered at its first incomplete mission.
    for (size_t i = 0; i < std::size(steps); ++i) {
        const size_t before = r->events.size();
        steps[i].action();
        EXPECT_EQ(Active(levels), steps[i].active) << "step " << i;
        EXPECT_EQ(r->events.size() - before, steps[i].newEvents) << "step " << i;
    }
}

TEST_F(EventHandlerMapsTest, FirstIncompleteRules) {
    // Two different flags decide. A group is passed over within its map when its last mission is
    // completed, while a whole map is passed over when all its groups carry their own completed
    // flag.
    struct Case {
        const char* what;
        std::function<void(MapsData&)> complete;
        std::string active;
    } cases[] = {
        {"nothing completed", [](MapsData&) {}, "0/0/0"},
        {"an earlier mission open but the last one completed: the group counts as done",
         [](MapsData& t) { t.maps[0].missionGroups[0].missions[1].Completed = true; }, "0/1/0"},
        {"the group's own flag is not what decides",
         [](MapsData& t) { t.maps[0].missionGroups[0].Completed = true; }, "0/0/0"},
        {"every group of map 0 completed: map 1",
         [](MapsData& t) {
             for (auto& g : t.maps[0].missionGroups)
                 g.Completed = true;
         },
         "1/0/0"},
        {"everything completed: the last map, its last group, that group's last mission",
         [](MapsData& t) {
             for (auto& m : t.maps)
                 for (auto& g : m.missionGroups) {
                     g.Completed = true;
                     for (auto& k : g.missions)
                         k.Completed = true;
                 }
         },
         "1/1/2"},
    };
    EventHandlerMaps* levels = Load({{2, 1}, {1, 3}});
    for (const Case& c : cases) {
        // The cases share one tree, so flags set by the case before are cleared first.
        for (auto& m : tree.maps)
            for (auto& g : m.missionGroups) {
                g.Completed = false;
                for (auto& k : g.missions)
                    k.Completed = false;
            }
        c.complete(tree);
        // Editing flags does not move the model by itself; this call makes it choose again.
        levels->UpdateSelectedMission();
        EXPECT_EQ(Active(levels), c.active) << c.what;
    }
}

TEST_F(EventHandlerMapsTest, AMapWithoutGroupsIsPassedOverAndEmptyListsGiveNone) {
    EventHandlerMaps* levels = Load({{}, {1}});
    EXPECT_EQ(Active(levels), "1/0/0");
    // The automatic choice skips a map without groups, but selecting it by hand is accepted and
    // leaves group and mission empty.
    levels->SelectMap(0);
    EXPECT_EQ(Active(levels), "0/none/none");
    levels->NextMission(); // nothing to step from
    levels->SetMissionGroup(0);
    EXPECT_EQ(Active(levels), "0/none/none");

    tree.maps.clear();
    Recorder* r = Watch(levels);
    // With no maps left the three events are still raised, each with a null record, so subscribers
    // have to accept null.
    levels->UpdateSelectedMission();
    EXPECT_EQ(r->events, (std::vector<std::string>{"map none", "group none", "mission none"}));
}

TEST_F(EventHandlerMapsTest, ChangingTheGroupMovesTheSelectionAndRefreshesALiveScreen) {
    EventHandlerMaps* levels = Load({{1, 2, 1}});
    // With the first of its two missions done, group 1 is entered at mission 1, which is the
    // number expected in the events below.
    Mission(0, 1, 0).Completed = true;
    Recorder* r = Watch(levels);
    // One letter per group, a capital S where the group is selected: "ssS" means only the third.
    auto selected = [&] {
        std::string s;
        for (auto& g : tree.maps[0].missionGroups)
            s += g.selected ? "S" : "s";
        return s;
    };

    // Without a screen: nothing is refreshed, and no screen is made.
    levels->ChangeMissionGroup(2);
    EXPECT_EQ(Active(levels), "0/2/0");
    EXPECT_EQ(selected(), "ssS");
    EXPECT_TRUE(FindObjectsOfType<FakeSelectionScreen>(true).empty());

    auto* screen = GameObject::Create("MapSelection")->AddComponent<FakeSelectionScreen>();
    r->events.clear();
    levels->ChangeMissionGroup(1);
    EXPECT_EQ(r->events, (std::vector<std::string>{"group 1", "mission 1"}));
    EXPECT_EQ(selected(), "sSs");
    // The refresh follows the change of group, so the screen is told the new id, and the missions
    // are spawned last.
    EXPECT_EQ(screen->calls,
              (std::vector<std::string>{"PlayButtonHandler", "SelectMissionGroup 1", "SpawnMission"}));

    // The active group again: nothing at all, not even the flags.
    tree.maps[0].missionGroups[0].selected = true;
    // Group 0 is flagged by hand as a marker: if the call rewrote the flags, this one would be
    // cleared and the result would be "sSs" instead of "SSs".
    r->events.clear();
    screen->calls.clear();
    levels->ChangeMissionGroup(1);
    EXPECT_TRUE(r->events.empty());
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(selected(), "SSs");

    // The same change without the refresh.
    levels->SetMissionGroup(0);
    EXPECT_EQ(Active(levels), "0/0/0");
    EXPECT_EQ(selected(), "Sss");
    EXPECT_TRUE(screen->calls.empty());

    // An id no group has: no event, and every group's selection is cleared.
    r->events.clear();
    // The flags are cleared although no group matches, while the active place stays at group 0.
    // After such a call the flags and the model no longer agree.
    levels->ChangeMissionGroup(7);
    EXPECT_TRUE(r->events.empty());
    EXPECT_EQ(selected(), "sss");
    EXPECT_TRUE(screen->calls.empty());
    EXPECT_EQ(Active(levels), "0/0/0");
}

TEST_F(EventHandlerMapsTest, TheModelSurvivesLoadsAndAReloadedCopyDoesNotReplaceIt) {
    EventHandlerMaps* levels = Load({{3}, {2}});
    Recorder* r = Watch(levels);
    // The recorder has to outlive the scene changes too, or nothing would be listening when the
    // event is raised at the end.
    DontDestroyOnLoad(r->gameObject());
    levels->SelectMap(1);
    levels->NextMission();
    SceneManager::LoadScene("Elsewhere");
    Frames(1);
    ASSERT_EQ(EventHandlerMaps::Registered(), levels);
    EXPECT_EQ(Active(levels), "1/0/1");

    SceneManager::LoadScene("Levels");
    // By the time of the count, the second model made by the scene's builder is gone, and the
    // first one still holds the place chosen before the loads.
    Frames(2);
    EXPECT_EQ(EventHandlerMaps::Registered(), levels);
    EXPECT_EQ(FindObjectsOfType<EventHandlerMaps>().size(), 1u);
    EXPECT_EQ(Active(levels), "1/0/1");
    r->events.clear();
    // Raises the mission event without any change of mission. Exactly one entry shows that the
    // recorder is still subscribed, and only once.
    levels->OnMissionChanged();
    EXPECT_EQ(r->events, (std::vector<std::string>{"mission 1"})); // its subscribers are untouched
}

} // namespace

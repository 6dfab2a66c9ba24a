/*
 * Holds the player's place in the level tree as three paths, for the map, the mission group and
 * the mission, and looks the records up again whenever they are asked for. Awake takes the tree,
 * puts the saved flags into it and only then picks the first unfinished place, because that pick
 * reads those flags. Later moves work from the top down: the map is stored and announced before a
 * group is looked for in it, and the group before a mission. A request for a place that does not
 * exist leaves the active records as they were.
 */
#include "levels/EventHandlerMaps.h"

#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Objects.h"
#include "levels/MapSelectionView.h"
#include "state/GlobalValue.h"
#include "state/MapsProgress.h"
#include "state/MyInitializer.h"

using engine::Debug;

namespace {

// The index is wider than int so that a caller can pass Id + 1 without overflow, and a negative
// one is refused before the cast to size_t. In a list of 3, index 2 gives the last record, while 3
// and -1 give null.
template <class T> T* At(std::vector<T>& list, long long index) {
    return index >= 0 && index < static_cast<long long>(list.size()) ? &list[size_t(index)] : nullptr;
}

} // namespace

// Handlers receive the record that the stored path leads to, not the pointer passed in, so they
// see the same record as a later call of ActiveMap(). The other two setters work alike.
void EventHandlerMaps::SetActiveMap(Maps* map) {
    _activeMap = LevelPath::Of(mapsData.get(), map);
    MapChanged.Invoke(ActiveMap());
}

void EventHandlerMaps::SetActiveMissionGroup(MissionGroups* group) {
    _missionGroup = LevelPath::Of(mapsData.get(), group);
    MissionGroupChanged.Invoke(ActiveMissionGroup());
}

void EventHandlerMaps::SetActiveMission(Missions* mission) {
    _mission = LevelPath::Of(mapsData.get(), mission);
    MissionChanged.Invoke(ActiveMission());
}

void EventHandlerMaps::Awake() {
    Singleton<EventHandlerMaps>::Awake();
    if (IsRegisteredInstance())
        MyInitializer::FirstRunSeeded.Subscribe(this, &EventHandlerMaps::OnFirstRunSeeded);
    // A discarded copy still reads the shared flags once; its own choice dies with it.
    MyInitializer* initializer = engine::FindObjectOfType<MyInitializer>();
    if (!initializer) Debug::LogWarning("EventHandlerMaps: no MyInitializer in the scene; no level tree");
    mapsData = initializer ? initializer->mapsData : nullptr;
    SavedLevelDataJson = GlobalValue::SaveMapData();
    // The order matters: the text goes into the tree's flags first, and UpdateSelectedMission then
    // chooses by those flags.
    ParseAllLevels("");
    UpdateSelectedMission();
}

void EventHandlerMaps::OnDestroy() {
    MyInitializer::FirstRunSeeded.Unsubscribe(this, &EventHandlerMaps::OnFirstRunSeeded);
}

void EventHandlerMaps::OnFirstRunSeeded() {
    // The order is fixed, since a group is looked up in the active map and a mission in the active
    // group. SelectMap has already chosen by the Completed flags; the next two calls force place 0
    // whatever those flags say.
    SelectMap(0);
    SetMissionGroup(0);
    SelectMission(0);
}

void EventHandlerMaps::ParseAllLevels(const std::string& name_) {
    // Without saved text the tree keeps the flags it came with, and the selection is made from
    // those.
    if (!mapsData || SavedLevelDataJson.empty()) return;
    if (!MapsProgress::Readable(SavedLevelDataJson, name_)) {
        // Kept under a key of its own before the next save replaces it; the game starts as on a
        // first run, so mission 0 stays playable.
        const std::string copy = GlobalValue::SaveMapDataKey + ".unreadable";
        engine::PlayerPrefs::SetString(copy, SavedLevelDataJson);
        Debug::LogWarning("EventHandlerMaps: the saved map progress cannot be read; kept in the preference "
                          "'{}', map 0, group 0 and mission 0 are unlocked and selected",
                          copy);
        mapsData->ResetData();
        return;
    }
    const std::vector<std::string> problems = MapsProgress::Read(mapsData->maps, SavedLevelDataJson, name_);
    // Caps the log for a badly damaged save: 8 problems give five lines and then "and 3 more".
    constexpr size_t kShown = 5;
    for (size_t i = 0; i < problems.size() && i < kShown; ++i)
        Debug::LogWarning("EventHandlerMaps: {}", problems[i]);
    if (problems.size() > kShown)
        Debug::LogWarning("EventHandlerMaps: and {} more", problems.size() - kShown);
}

void EventHandlerMaps::UpdateSelectedMission() {
    SetActiveMap(GetFirstIncompleteMap());
    SelectFirstIncompleteBelowMap();
}

// Read after the map's handlers have run: they see the new map with the previous group and mission.
void EventHandlerMaps::SelectFirstIncompleteBelowMap() {
    SetActiveMissionGroup(GetFirstIncompleteMissionGroup(ActiveMap()));
    SetActiveMission(GetFirstIncompleteMission(ActiveMissionGroup()));
}

void EventHandlerMaps::SelectMap(int id) {
    Maps* map = mapsData ? At(mapsData->maps, id) : nullptr;
    if (!map) {
        Debug::LogWarning("EventHandlerMaps: there is no map {}", id);
        return;
    }
    SetActiveMap(map);
    SelectFirstIncompleteBelowMap();
}

void EventHandlerMaps::NextMap() {
    if (!ActiveMap() || !mapsData) return;
    // The bound is tested here first, so at the last map nothing happens, not even SelectMap's
    // warning. With three maps, Id 2 asks for index 3 and gets null.
    if (At(mapsData->maps, static_cast<long long>(ActiveMap()->Id) + 1)) SelectMap(ActiveMap()->Id + 1);
}

void EventHandlerMaps::PreviousMap() {
    if (!ActiveMap() || !mapsData) return;
    if (ActiveMap()->Id >= 1 && At(mapsData->maps, ActiveMap()->Id - 1)) SelectMap(ActiveMap()->Id - 1);
}

void EventHandlerMaps::SelectMission(int id) {
    Missions* mission = ActiveMissionGroup() ? At(ActiveMissionGroup()->missions, id) : nullptr;
    if (!mission) {
        Debug::LogWarning("EventHandlerMaps: the active mission group has no mission {}", id);
        return;
    }
    SetActiveMission(mission);
}

void EventHandlerMaps::NextMission() {
    if (!ActiveMission() || !ActiveMissionGroup()) return;
    // Stays within the active group: after its last mission there is no step into the next group.
    if (Missions* next = At(ActiveMissionGroup()->missions, static_cast<long long>(ActiveMission()->Id) + 1))
        SetActiveMission(next);
}

void EventHandlerMaps::PreviousMission() {
    if (!ActiveMission() || !ActiveMissionGroup() || ActiveMission()->Id < 1) return;
    if (Missions* previous = At(ActiveMissionGroup()->missions, ActiveMission()->Id - 1))
        SetActiveMission(previous);
}

void EventHandlerMaps::ChangeMissionGroup(int id) {
    ChangeGroup(id, true);
}

void EventHandlerMaps::SetMissionGroup(int id) {
    ChangeGroup(id, false);
}

// The active group is found by its Id, but the selected flag is set by position in the list, so
// the two must agree. The group becomes active before the flags change, so handlers of its event
// still see the old selected flags.
void EventHandlerMaps::ChangeGroup(int id, bool refreshScreen) {
    if (ActiveMissionGroup() && ActiveMissionGroup()->Id == id) return;
    if (MissionGroups* group = GetMissionGroupWithId(id)) {
        SetActiveMissionGroup(group);
        SetActiveMission(GetFirstIncompleteMission(group));
    }
    Maps* map = ActiveMap();
    if (!map) return;
    for (MissionGroups& g : map->missionGroups)
        g.selected = false;
    MissionGroups* chosen = At(map->missionGroups, id);
    if (!chosen) return;
    chosen->selected = true;
    if (!refreshScreen) return;
    // Only a live screen is refreshed; during a mission there is none, and none is made.
    if (auto* screen = engine::FindObjectOfType<MapSelectionView>(true)) {
        screen->PlayButtonHandler();
        screen->SelectMissionGroup(id);
        screen->SpawnMission();
    }
}

MissionGroups* EventHandlerMaps::GetMissionGroupWithId(int id) const {
    if (!ActiveMap()) return nullptr;
    for (MissionGroups& g : ActiveMap()->missionGroups)
        if (g.Id == id) return &g;
    return nullptr;
}

Maps* EventHandlerMaps::GetMapWithName(const std::string& mapName) const {
    if (!mapsData) return nullptr;
    for (Maps& m : mapsData->maps)
        if (m.name == mapName) return &m;
    return nullptr;
}

Maps* EventHandlerMaps::GetMapWithId(int id) const {
    if (!mapsData) return nullptr;
    for (Maps& m : mapsData->maps)
        if (m.Id == id) return &m;
    return nullptr;
}

Maps* EventHandlerMaps::GetFirstIncompleteMap() const {
    if (!mapsData || mapsData->maps.empty()) return nullptr;
    // The groups' flags decide; the map's own Completed flag is not read.
    for (Maps& m : mapsData->maps)
        for (const MissionGroups& g : m.missionGroups)
            if (!g.Completed) return &m;
    return &mapsData->maps.back();
}

MissionGroups* EventHandlerMaps::GetFirstIncompleteMissionGroup(Maps* map) const {
    if (!map || map->missionGroups.empty()) return nullptr;
    // Only the last mission counts: a group whose missions are done, open, done is passed over. A
    // group without missions is passed over too, but is still returned if it is the last one and
    // no other group qualifies.
    for (MissionGroups& g : map->missionGroups)
        if (!g.missions.empty() && !g.missions.back().Completed) return &g;
    return &map->missionGroups.back();
}

Missions* EventHandlerMaps::GetFirstIncompleteMission(MissionGroups* missionGroup) const {
    if (!missionGroup || missionGroup->missions.empty()) return nullptr;
    for (Missions& m : missionGroup->missions)
        if (!m.Completed) return &m;
    return &missionGroup->missions.back();
}

void EventHandlerMaps::OnMapChanged() {
    MapChanged.Invoke(ActiveMap());
}

void EventHandlerMaps::OnMissionGroupChanged() {
    MissionGroupChanged.Invoke(ActiveMissionGroup());
}

void EventHandlerMaps::OnMissionChanged() {
    MissionChanged.Invoke(ActiveMission());
}

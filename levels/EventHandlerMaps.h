// EventHandlerMaps: the level model. It knows the active map, mission group and mission, moves that
// choice forward and backward, and announces every change through three events. When created it
// restores the saved progress flags and makes the first incomplete map, group and mission active.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "levels/LevelPath.h"
#include "state/MapsData.h"
#include "state/Singleton.h"

#include <string>

class EventHandlerMaps final : public Singleton<EventHandlerMaps> {
    KES_COMPONENT(EventHandlerMaps, Singleton<EventHandlerMaps>)
public:
    // Handlers take the new active record (null for none).
    using MapDelegate = engine::Event<Maps*>;
    using MissionGroupDelegate = engine::Event<MissionGroups*>;
    using MissionDelegate = engine::Event<Missions*>;

    // The shared level tree, taken from the scene's MyInitializer when created.
    engine::Ref<MapsData> mapsData;
    MapDelegate MapChanged;
    MissionGroupDelegate MissionGroupChanged;
    MissionDelegate MissionChanged;
    // The saved progress text read when created.
    std::string SavedLevelDataJson;

    // The active records, records of mapsData's lists (kept by their place in the tree). Each
    // setter stores, then raises its event.
    Maps* ActiveMap() const { return _activeMap.Map(mapsData.get()); }
    void SetActiveMap(Maps* map);
    MissionGroups* ActiveMissionGroup() const { return _missionGroup.Group(mapsData.get()); }
    void SetActiveMissionGroup(MissionGroups* group);
    Missions* ActiveMission() const { return _mission.Mission(mapsData.get()); }
    void SetActiveMission(Missions* mission);

    // The registered level model, or null; unlike Instance() it never creates one.
    static EventHandlerMaps* Registered() { return m_instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    // A first run has just been seeded: map 0, group 0 and mission 0 become active.
    void OnFirstRunSeeded();

    // Reads SavedLevelDataJson into the tree's flags (top-level member "Maps" + name_).
    void ParseAllLevels(const std::string& name_);
    // The first incomplete map, then its first incomplete group, then that group's first
    // incomplete mission, each raising its event.
    void UpdateSelectedMission();

    // Map `id`, then its first incomplete group and mission. Out of range: nothing, no event.
    void SelectMap(int id);
    void NextMap();
    void PreviousMap();
    // Mission `id` of the active group; the group and map stay. Out of range: nothing, no event.
    void SelectMission(int id);
    void NextMission();
    void PreviousMission();
    // Makes group `id` of the active map active (with its first incomplete mission) and the only
    // selected one, then refreshes a live selection screen. The active group's own id: nothing.
    void ChangeMissionGroup(int id);
    // The same group change without refreshing the selection screen.
    void SetMissionGroup(int id);

    MissionGroups* GetMissionGroupWithId(int id) const;
    Maps* GetMapWithName(const std::string& name) const;
    Maps* GetMapWithId(int id) const;
    // The first map with a group not completed; a map without groups is passed over. All
    // completed: the last map. No maps: null.
    Maps* GetFirstIncompleteMap() const;
    // The first group whose last mission is not completed (the group's own flag is not looked
    // at). All completed: the last group. No groups: null.
    MissionGroups* GetFirstIncompleteMissionGroup(Maps* map) const;
    // The first mission not completed. All completed: the last mission. No missions: null.
    Missions* GetFirstIncompleteMission(MissionGroups* missionGroup) const;

    // Raise the event again with the current active record.
    void OnMapChanged();
    void OnMissionGroupChanged();
    void OnMissionChanged();

private:
    void ChangeGroup(int id, bool refreshScreen);
    void SelectFirstIncompleteBelowMap();

    LevelPath _activeMap;
    LevelPath _missionGroup;
    LevelPath _mission;
};

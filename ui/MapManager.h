// MapManager: the map and mission selection screen. It shows the level model's active map, group
// and mission, drives the level model with its buttons, follows its change events, and starts
// the mission through the loading window.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "levels/LevelPath.h"
#include "levels/MapSelectionView.h"
#include "state/MapsData.h"
#include "state/Screens.h"
#include "state/Singleton.h"

#include <vector>

class EventHandlerMaps;
class ScreenManager;

class MapManager final : public Singleton<MapManager>, public MapSelectionView {
    KES_COMPONENT(MapManager, Singleton<MapManager>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::GameObject> winMaps;
    engine::Ref<engine::GameObject> winMissions;
    engine::Ref<engine::GameObject> MissionDetail;
    engine::Ref<engine::GameObject> ModeDetail;
    engine::Ref<engine::Transform> missionGroupParent;
    engine::Ref<engine::GameObject> missionGroupTemplate;
    std::vector<engine::Ref<engine::Transform>> missionGroupPosition;
    engine::Ref<engine::Transform> missionBtnPosition;
    engine::Ref<engine::GameObject> missionBtn;
    engine::Ref<engine::GameObject> missionMapTemplate;
    std::vector<engine::Ref<engine::Transform>> missionMapPosition;
    engine::Ref<engine::Button> btnMapBack, btnMapNext, btnLevelBack, btnLevelNext, btnStart,
        btnDaimondReward;
    engine::Ref<engine::Text> txtMissionHeader, txtMissionObjective, MissionDescription, txtRewardCoins,
        txtRewardDiamonds, LevelNumberText, MapSelect;
    engine::Ref<engine::Text> txtmodeObjective, txtmodeDescription, txtSurvivalCoins;

    // Created buttons, by group, mission and map index.
    std::vector<engine::Ref<engine::GameObject>> obj;
    std::vector<engine::Ref<engine::GameObject>> mission;
    std::vector<engine::Ref<engine::GameObject>> mapObj;

    static MapManager* Registered() { return m_instance.get(); }
    Maps* activeMap() const;
    Missions* activeMission() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateMap(Maps* map);
    void UpdateMissionGroup(MissionGroups* missionGroup);
    void UpdateMission(Missions* missionid);
    void UpdateButtons();
    void SpawnMissionGroups();
    void SelectMissionGroup(int id) override;
    void SpawnMission() override;
    void DestroyMission();
    void SelectMission(int id);
    void NextMission();
    void PreviousMission();
    void NextMap();
    void PreviousMap();
    void PlayButtonHandler() override;
    void OnPlayClick();
    void SpawnMaps();
    void OnMapClick(int index);
    void PanelHandler(bool val);
    void ClearMissionGroups();
    void Dispose();
    // The top panel's back button on the map screen (it closes) or on its mission groups (they
    // close, back to the maps).
    void OnBackFrom(Screens screen);

private:
    void Unsubscribe();
    bool SurvivalGroupActive() const;

    MissionGroups* activeMissionGroup() const;
    MapsData* levelTree() const;
    // Places in the level model's tree, never pointers into its lists.
    LevelPath ActiveMap_;
    LevelPath ActiveMissionGroup_;
    LevelPath ActiveMission_;
    engine::Ref<EventHandlerMaps> eventHandlerMaps;
    engine::Ref<ScreenManager> screenMngr;
    bool subscribed_ = false;
};

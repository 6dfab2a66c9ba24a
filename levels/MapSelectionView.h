// MapSelectionView: what the level model refreshes on a live map selection screen after the
// player picks a mission group there. The selection screen implements it; the level model finds a
// live one and never creates one.
#pragma once

class MapSelectionView {
public:
    virtual ~MapSelectionView() = default;
    // Refreshes the start button for the active mission.
    virtual void PlayButtonHandler() = 0;
    // Highlights the group with index `id`.
    virtual void SelectMissionGroup(int id) = 0;
    // Rebuilds the mission buttons of the active group.
    virtual void SpawnMission() = 0;
};

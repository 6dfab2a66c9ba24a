// Maps: one map of the level tree (maps → mission groups → missions): its button, its mission
// groups, and the flags play changes.
#pragma once

#include "state/MissionGroups.h"

#include <string>
#include <vector>

struct Maps {
    std::string name;
    int Id = 0;
    bool unlock = false;
    std::string mapImage; // sprite of the map's button
    bool selected = false;
    bool Completed = false;
    std::vector<MissionGroups> missionGroups;
};

// MissionGroups: one mission group of a map: how it is played, its button, its missions, and the
// flags play changes.
#pragma once

#include "state/Missions.h"
#include "state/Mode.h"

#include <string>
#include <vector>

struct MissionGroups {
    std::string name;
    int Id = 0;
    bool unlock = false;
    bool selected = false;
    bool Completed = false;
    std::string modeImage; // sprite of the group's button
    Mode modeType = Mode::MissionMode;
    std::vector<Missions> missions;
};

// Missions: one mission of the level tree: its texts, its animals (their number is the kill
// target), its reward, and the flags play changes.
#pragma once

#include "state/Animals.h"

#include <string>
#include <vector>

struct Missions {
    std::string name;
    int Id = 0;
    bool unlock = false;
    bool selected = false;
    bool Completed = false;
    std::string missionObjective;
    std::string Description;
    std::vector<Animals> animals; // its length is the mission's kill target
    int rewardCoins = 0;
    int rewardDiamond = 0;
    int rewardXP = 0;
};

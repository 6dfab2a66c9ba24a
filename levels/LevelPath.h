// LevelPath: where a map, mission group or mission sits in the level tree, by position. Unlike a
// pointer into the tree's lists it survives the lists growing, and reads as null once the tree
// has no such place.
#pragma once

#include "state/MapsData.h"

struct LevelPath {
    int map = -1;
    int group = -1;
    int mission = -1;

    // The place of a record of `tree`; none (all -1) for null or a record the tree does not hold.
    static LevelPath Of(const MapsData* tree, const Maps* record);
    static LevelPath Of(const MapsData* tree, const MissionGroups* record);
    static LevelPath Of(const MapsData* tree, const Missions* record);

    Maps* Map(MapsData* tree) const;
    MissionGroups* Group(MapsData* tree) const;
    Missions* Mission(MapsData* tree) const;
};

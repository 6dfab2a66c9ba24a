// SpawnableObjects: the three record lists of one biome (wildlife, creatures, NPCs), drawn from
// with equal chance.
#pragma once

#include "world/QuorlObject.h"

namespace Quorl::Utility {

struct SpawnableObjects {
    RecordList WildlifeObjects;
    RecordList CreatureObjects;
    RecordList NPCObjects;
};

} // namespace Quorl::Utility

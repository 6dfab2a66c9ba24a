// SpawnKind: what tells one kind of spawn attempt (wildlife, creatures, NPCs) from the others: the
// biome's generation type, equal-chance list, rarity lists and last choice of that kind, and
// whether a copy is hidden while it is placed.
#pragma once

#include "engine/core/Ref.h"
#include "world/QuorlClass.h"
#include "world/QuorlObject.h"
#include "world/SpawnableObjects.h"

#include <cstdint>

namespace Quorl::Utility {

struct SpawnKind {
    int32_t QuorlClass::*generationType;
    RecordList SpawnableObjects::*equalChance;
    RecordList QuorlClass::*common;
    RecordList QuorlClass::*uncommon;
    RecordList QuorlClass::*rare;
    RecordList QuorlClass::*ultraRare;
    engine::Ref<QuorlObject> QuorlClass::*chosen;
    // Wildlife and creatures are hidden while placed on heightmap terrain and shown at the end.
    bool hideWhilePlaced;
};

} // namespace Quorl::Utility

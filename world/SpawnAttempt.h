// SpawnAttempt: the steps shared by the wildlife, creature and NPC spawn attempts: choose a record
// by chance or rarity, size the group, check the elevation, make a node in node mode, and place
// and register the members. The kinds differ only in the lists they read and in whether a copy is
// hidden while it is placed.
#pragma once

#include "world/QuorlSystem.h"

namespace Quorl::Utility {

class SpawnAttempt {
public:
    struct Kind {
        int32_t QuorlSystem::QuorlClass::*generationType;
        QuorlSystem::RecordList QuorlSystem::SpawnableObjects::*equalChance;
        QuorlSystem::RecordList QuorlSystem::QuorlClass::*common;
        QuorlSystem::RecordList QuorlSystem::QuorlClass::*uncommon;
        QuorlSystem::RecordList QuorlSystem::QuorlClass::*rare;
        QuorlSystem::RecordList QuorlSystem::QuorlClass::*ultraRare;
        engine::Ref<QuorlObject> QuorlSystem::QuorlClass::*chosen;
        // Wildlife and creatures are hidden while placed on heightmap terrain and shown at the end.
        bool hideWhilePlaced;
    };

    static const Kind& Wildlife();
    static const Kind& Creatures();
    static const Kind& NPCs();

    // One attempt of `kind` in biome `biome` at the system's candidate point.
    static void Attempt(QuorlSystem& system, const Kind& kind, int biome);

    // The rarity list for a draw c in [1, 100]: 45 and up common, 15..44 uncommon, 5..14 rare,
    // below 5 ultra-rare.
    static QuorlObject::RarityEnum RarityFor(int c);
};

} // namespace Quorl::Utility

// NPCSpawning: one NPC spawn attempt of the population system in one biome.
#pragma once

namespace Quorl::Utility {

class NPCSpawning {
public:
    static void AttemptNPCSpawn(int biome);
};

} // namespace Quorl::Utility

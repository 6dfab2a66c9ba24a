/*
 * Passes one NPC attempt to the current population system, or does nothing without one.
 */
#include "world/NPCSpawning.h"

#include "world/PopulationLink.h"
#include "world/SpawnAttempt.h"

namespace Quorl::Utility {

void NPCSpawning::AttemptNPCSpawn(int biome) {
    if (PopulationLink* system = PopulationLink::Current()) system->AttemptSpawn(SpawnAttempt::NPCs(), biome);
}

} // namespace Quorl::Utility

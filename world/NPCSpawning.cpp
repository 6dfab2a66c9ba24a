/*
 * Makes one spawn attempt with the NPC settings for a biome; without a system instance nothing
 * happens.
 */
#include "world/NPCSpawning.h"

#include "world/SpawnAttempt.h"

namespace Quorl::Utility {

void NPCSpawning::AttemptNPCSpawn(int biome) {
    if (QuorlSystem* system = QuorlSystem::Instance.get())
        SpawnAttempt::Attempt(*system, SpawnAttempt::NPCs(), biome);
}

} // namespace Quorl::Utility

/*
 * Passes the creature set and the biome to SpawnAttempt, or does nothing without a QuorlSystem
 * instance.
 */
#include "world/CreatureSpawning.h"

#include "world/SpawnAttempt.h"

namespace Quorl::Utility {

void CreatureSpawning::AttemptCreatureSpawn(int biome) {
    if (QuorlSystem* system = QuorlSystem::Instance.get())
        SpawnAttempt::Attempt(*system, SpawnAttempt::Creatures(), biome);
}

} // namespace Quorl::Utility

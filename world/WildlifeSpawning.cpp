/*
 * Hands a wildlife attempt for one biome to the current population system, or does nothing without
 * one.
 */
#include "world/WildlifeSpawning.h"

#include "world/PopulationLink.h"
#include "world/SpawnAttempt.h"

namespace Quorl::Utility {

void WildlifeSpawning::AttemptWildlifeSpawn(int biome) {
    if (PopulationLink* system = PopulationLink::Current())
        system->AttemptSpawn(SpawnAttempt::Wildlife(), biome);
}

} // namespace Quorl::Utility

/*
 * Passes a creature spawn attempt to the current PopulationLink, and does nothing when there is
 * none.
 */
#include "world/CreatureSpawning.h"

#include "world/PopulationLink.h"
#include "world/SpawnAttempt.h"

namespace Quorl::Utility {

void CreatureSpawning::AttemptCreatureSpawn(int biome) {
    if (PopulationLink* system = PopulationLink::Current())
        system->AttemptSpawn(SpawnAttempt::Creatures(), biome);
}

} // namespace Quorl::Utility

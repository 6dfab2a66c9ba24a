/*
 * Runs the shared spawn attempt with the wildlife configuration for a given biome.
 */
#include "world/WildlifeSpawning.h"

#include "world/SpawnAttempt.h"

namespace Quorl::Utility {

void WildlifeSpawning::AttemptWildlifeSpawn(int biome) {
    // With no system instance, the request is dropped silently.
    if (QuorlSystem* system = QuorlSystem::Instance.get())
        SpawnAttempt::Attempt(*system, SpawnAttempt::Wildlife(), biome);
}

} // namespace Quorl::Utility

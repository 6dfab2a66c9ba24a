// CreatureSpawning: one creature spawn attempt of the population system in one biome.
#pragma once

namespace Quorl::Utility {

class CreatureSpawning {
public:
    static void AttemptCreatureSpawn(int biome);
};

} // namespace Quorl::Utility

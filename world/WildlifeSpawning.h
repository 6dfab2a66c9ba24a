// WildlifeSpawning: one wildlife spawn attempt of the population system in one biome.
#pragma once

namespace Quorl::Utility {

class WildlifeSpawning {
public:
    static void AttemptWildlifeSpawn(int biome);
};

} // namespace Quorl::Utility

// The population system's templates: the ground probe, the spawn node, the spawn-by-ID panel and
// its input dispatcher, and the spawnable kinds (wildlife of the animal catalog, birds, fish, the
// wandering NPC).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

inline const std::string kTerrainInfoTemplate = "Terrain Info";
inline const std::string kSpawnNodeTemplate = "Quorl Spawn Node";
inline const std::string kQuorlUITemplate = "Quorl UI";
inline const std::string kQuorlEventSystemTemplate = "QuorlUIEventSystem";

void RegisterPopulationTemplates(engine::Engine& engine);

} // namespace content

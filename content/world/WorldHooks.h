// Ties the action-RPG package's quick load to the game's player spawn.
#pragma once

#include "engine/core/Transform.h"

namespace content {

// A quick load tells the player spawn that the saved place wins over the spawn point.
void InstallWorldHooks();

// For a world that places its own player (Level2's walker, the Arena's tiger): when a quick load
// into this scene is under way, the saved place, and the load is taken (false otherwise).
bool TakeQuickLoadPlace(engine::Vector3& at);

} // namespace content

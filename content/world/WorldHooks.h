// Ties the action-RPG package's quick load to the game's player spawn.
#pragma once

namespace content {

// A quick load tells the player spawn that the saved place wins over the spawn point.
void InstallWorldHooks();

} // namespace content

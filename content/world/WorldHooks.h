// Ties the action-RPG package's event sequencer and quick load to the game's own flags.
#pragma once

namespace content {

// A running event holds the game (freezeAll, freezeCam); a quick load tells the player spawn that the
// saved place wins over the spawn point.
void InstallWorldHooks();

} // namespace content

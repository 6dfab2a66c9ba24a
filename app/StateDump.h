// The game-state sections of the script driver's dump: balances and the level model.
#pragma once

// Adds the "balances" and "levels" sections to every dump.
void RegisterStateDump();

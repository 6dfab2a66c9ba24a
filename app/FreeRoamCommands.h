// FreeRoamCommands: the script commands of the free-roam worlds. `strike N` hits the player for N as
// a creature's strike would, in any scene with a player that can be hurt, so tests and tools can
// bring about a fall anywhere.
#pragma once

void RegisterFreeRoamCommands();

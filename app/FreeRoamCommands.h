// FreeRoamCommands: the script commands of the free-roam worlds. `strike N` hits the player for N as
// a creature's strike would, in any scene with a player that can be hurt, so tests and tools can
// bring about a fall anywhere; `afflict NAME AILMENT S` gives a fighter an ailment, as a poisoning
// bite or a stunning blow would.
#pragma once

void RegisterFreeRoamCommands();

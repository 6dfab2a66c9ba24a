// The "world" section of the script driver's dump: the free-roam player's status, the monsters,
// the open dialogue page, the teleporters, the event variables and the holds.
#pragma once

void RegisterFreeRoamDump();

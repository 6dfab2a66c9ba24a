// MissionDump: the mission run's part of the script driver's `dump`.
#pragma once

// Adds the "mission" section (run state of the mission controller, the player's health, the popup
// shown, every status's health) to the dump.
void RegisterMissionDump();

// MissionDump: the mission run's part of the script driver's `dump`.
#pragma once

// Adds the "mission" section (run state of the mission controller, the player's health and how it
// moves, the popup shown, every status's health, each hunted animal's state, speed and distance
// from the player) to the dump, and the script commands of a stalk.
void RegisterMissionDump();

// PopulationWatch: the script commands that measure how alive and how seamless the population looks
// on a walk: objects appearing or vanishing in the player's clear view, animals near the player,
// how far each strays from its wander centre, and whether the birds and fish move.
#pragma once

// Adds `watch-population` and `population-figures FILE` to the script commands.
void RegisterPopulationWatch();

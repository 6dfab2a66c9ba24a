// SurvivalSettings: how a survival run grows (the designer's hunt data): the creature waves and
// the return of the hunted animals.
#pragma once

struct SurvivalSettings {
    // Creatures of the first wave, added per wave, seconds between waves, most alive at once.
    int firstWave = 2;
    int waveGrowth = 1;
    float waveInterval = 25.0f;
    int maxCreatures = 12;
    // Distance from the player at which a wave arrives, and the wait before a hunted animal comes back.
    float spawnDistance = 35.0f;
    float respawnDelay = 3.0f;
};

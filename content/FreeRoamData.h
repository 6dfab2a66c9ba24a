// FreeRoamData: the designer's values of the free-roam worlds (content/data/freeroam.json): how fast
// mana comes back, and the experience each arena monster's fall gives.
#pragma once

#include <map>
#include <string>

namespace content {

struct FreeRoamData {
    // Mana restored every `manaRegenInterval` seconds while alive.
    int manaRegenAmount = 2;
    float manaRegenInterval = 1.0f;
    // Experience for bringing down each arena monster, by its template's name.
    std::map<std::string, int> arenaKillExp;
};

} // namespace content

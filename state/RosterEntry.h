// RosterEntry: one playable animal character of the roster: its names, its template and map data
// set, its prices, and whether it is owned and chosen.
#pragma once

#include <string>

struct RosterEntry {
    std::string name;
    int Id = 0;
    std::string characterObject;     // name of the character's template in the gameplay scene
    std::string playerLevelsDetails; // name of the map data set attached to the character
    std::string playerDescription;
    std::string characterShownSprite;
    bool unlock = false; // owned
    bool selected = false;
    int priceDiamonds = 0;
    int priceCoins = 0;
};

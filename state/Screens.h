// Screens: identifiers of the menu screens; the showing one is held by ScreenManager.
#pragma once

enum class Screens {
    Splash = 0,
    Menu = 1,
    Settings = 2,
    CharacterSelection = 3,
    MapSelection = 4,
    MissionGroups = 5,
    Store = 6,
    Exit = 7
};

const char* ScreenName(Screens screen);

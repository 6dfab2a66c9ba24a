/*
 * Maps each menu screen to its identifier as text; without a default case, compilers can warn
 * about an enumerator left out.
 */
#include "state/Screens.h"

const char* ScreenName(Screens screen) {
    switch (screen) {
    case Screens::Splash:
        return "Splash";
    case Screens::Menu:
        return "Menu";
    case Screens::Settings:
        return "Settings";
    case Screens::CharacterSelection:
        return "CharacterSelection";
    case Screens::MapSelection:
        return "MapSelection";
    case Screens::MissionGroups:
        return "MissionGroups";
    case Screens::Store:
        return "Store";
    case Screens::Exit:
        return "Exit";
    }
    // Reached only by a value that matches no enumerator, such as a cast integer.
    return "Unknown";
}

// ScreenManager: the menu's screen holder; records which screen is showing. Its object also
// carries the menu's wallets and the level model.
#pragma once

#include "state/Screens.h"
#include "state/Singleton.h"

class ScreenManager final : public Singleton<ScreenManager> {
    KES_COMPONENT(ScreenManager, Singleton<ScreenManager>)
public:
    Screens screens = Screens::Splash;
};

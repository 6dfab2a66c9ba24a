// Splash: the first scene's loader, which brings up the menu scene.
#pragma once

#include "state/SceneLoader.h"

class Splash final : public SceneLoader {
    KES_COMPONENT(Splash, SceneLoader)
};

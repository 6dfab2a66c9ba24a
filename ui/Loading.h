// Loading: the menu's loading window, which loads the gameplay scene behind its progress bar.
#pragma once

#include "state/SceneLoader.h"

class Loading final : public SceneLoader {
    KES_COMPONENT(Loading, SceneLoader)
public:
    static void RegisterMethods(engine::MethodTable& table);
    void Start() override;
    // Destroys the window's own object (bound to the window, not called by code).
    void Dispose();
};

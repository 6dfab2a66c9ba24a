// ExitManager: the exit confirmation window. Yes quits the game; No closes the window and brings
// back the top panel that the back button removed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class ExitManager final : public engine::Behaviour {
    KES_COMPONENT(ExitManager, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::Button> btnYes;
    engine::Ref<engine::Button> btnNo;

    void Start() override;
    void OnDisable() override;

    void OnYesClick();
    void OnNoClick();
    void Dispose();
};

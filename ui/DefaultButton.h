// DefaultButton: the button that the menu press (Return, or the gamepad's A) presses while its
// window is up, so a window with one way on (the mission text's "Start Hunt") needs no pointer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class DefaultButton final : public engine::Behaviour {
    KES_COMPONENT(DefaultButton, engine::Behaviour)
public:
    engine::Ref<engine::Button> button;

    void OnEnable() override;
    void Update() override;

private:
    // A press already down when the window opened (the one that opened it) does not count.
    bool armed_ = false;
};

/*
 * Clicks its button on a fresh Submit press, once Submit has been seen up since the window was
 * enabled.
 */
#include "ui/DefaultButton.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiActions.h"

using namespace engine;

void DefaultButton::OnEnable() {
    armed_ = false;
}

void DefaultButton::Update() {
    if (!armed_) {
        armed_ = !Input::GetButton("Submit");
        return;
    }
    if (Input::GetButtonDown("Submit") && button && button->IsInteractable()) ui::Click(button);
}

// Button: raises onClick when clicked through ui::Click (pointer release, submit, scripts, tests).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
    KES_COMPONENT(Button, Selectable)
public:
    Event<> onClick;

    // Selects the button and invokes onClick once, unless it is being destroyed, on an inactive
    // object, disabled, not interactable or beneath a layer that captures input (which it says).
    ClickResult Press();

    void OnPointerClick() override;
    ClickResult OnSubmit() override;
};

} // namespace engine

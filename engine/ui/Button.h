// Button: raises onClick when clicked through ui::Click (pointer release, submit, scripts, tests).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
    KES_COMPONENT(Button, Selectable)
public:
    Event<> onClick;

    void OnPointerClick() override;
    ClickResult OnSubmit() override;
};

} // namespace engine

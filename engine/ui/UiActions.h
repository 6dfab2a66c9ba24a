// The entry points every UI activation goes through, whether it comes from the pointer, the
// keyboard or gamepad, the script driver or a test: ui::Click, ui::Navigate and ui::Submit.
#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace engine {

class Button;

enum class MoveDirection { Left, Up, Right, Down };

namespace ui {

struct ClickResult {
    bool ok = false;
    // Why the click was refused; empty when it went through.
    std::string reason;
};

// Invokes the button's onClick once and selects it, unless the button is unset, destroyed,
// being destroyed, on an inactive object, disabled or not interactable.
ClickResult Click(Ref<Button> button);
// Moves the current EventSystem's selection (or steps a selected slider); with nothing selected,
// selects the first selected object or the topmost, leftmost interactable widget. False if
// nothing moved.
bool Navigate(MoveDirection direction);
// Activates the selected widget: clicks a button, flips a toggle, focuses an input field.
ClickResult Submit();

} // namespace ui

using ui::ClickResult;

} // namespace engine

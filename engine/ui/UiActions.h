// The entry points every UI activation goes through, whether it comes from the pointer, the
// keyboard or gamepad, the script driver or a test: ui::Click, ui::Navigate and ui::Submit.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/ClickResult.h"
#include "engine/ui/MoveDirection.h"

#include <string>

namespace engine {

class Button;

namespace ui {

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

} // namespace engine

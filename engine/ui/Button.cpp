/*
 * Sends pointer clicks and submits through the same ui::Click call.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick() {
    ui::Click(this);
}

ClickResult Button::OnSubmit() {
    return ui::Click(this);
}

} // namespace engine

/*
 * Flips a stored flag on click or submit and shows it by enabling or disabling the check graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // The graphic is updated before listeners run, so they find the toggle already showing its new
    // state.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::Start() {
    UpdateGraphic();
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

ClickResult Toggle::OnSubmit() {
    if (!IsInteractable()) return {false, "toggle \"" + gameObject()->name + "\" is not interactable"};
    SetIsOn(!isOn_);
    return {true, {}};
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

} // namespace engine

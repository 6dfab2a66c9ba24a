// Toggle: an on/off widget; a click flips it and raises onValueChanged with the new value.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
    KES_COMPONENT(Toggle, Selectable)
public:
    // The check mark: enabled while the toggle is on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick() override;
    ClickResult OnSubmit() override;

private:
    void UpdateGraphic();
    bool isOn_ = true;
};

} // namespace engine

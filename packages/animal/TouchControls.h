// TouchControls: the on-screen stick and the attack and fire buttons, usable with a finger or the
// mouse. They show once the screen is touched and hide again when keys or a gamepad are used. The
// animal controller reads the stick and takes the button presses each frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <glm/glm.hpp>

namespace animal {

// The stick: pressing or dragging inside it pushes it from its centre (−1..1 on each axis).
class TouchStick final : public engine::Selectable {
    KES_COMPONENT(TouchStick, engine::Selectable)
public:
    // A knob image moved with the push; optional.
    engine::Ref<engine::RectTransform> knob;

    glm::vec2 value() const { return value_; }
    void OnPointerDown(glm::vec2 screenPos) override { Push(screenPos); }
    void OnDrag(glm::vec2 screenPos) override { Push(screenPos); }
    void Update() override;
    void OnDisable() override {
        Selectable::OnDisable();
        value_ = glm::vec2(0.0f);
    }

private:
    void Push(glm::vec2 screenPos);
    glm::vec2 value_{0.0f};
};

class TouchControls final : public engine::Behaviour {
    KES_COMPONENT(TouchControls, engine::Behaviour)
public:
    engine::Ref<TouchStick> stick;
    engine::Ref<engine::Button> attackButton;
    engine::Ref<engine::Button> fireButton;

    // The controls on screen now, or null.
    static TouchControls* Active();

    glm::vec2 Stick() const;
    // True once per press of the button since the last call.
    bool TakeAttack();
    bool TakeFire();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    // Whether the stick and buttons are on screen (after a touch).
    bool shown() const { return shown_; }
    void PressAttack() { attackPressed_ = true; }
    void PressFire() { firePressed_ = true; }

private:
    bool attackPressed_ = false;
    bool firePressed_ = false;
    bool shown_ = true;
    static inline engine::Ref<TouchControls> active_;
};

} // namespace animal

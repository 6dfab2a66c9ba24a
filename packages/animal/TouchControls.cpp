/*
 * Turns touches into a stick value and two held button presses that another component polls. The
 * stick follows each pointer position and falls back to zero on release. A button click raises a
 * flag that stays up until it is taken, the controls hide or the component is disabled.
 */
#include "packages/animal/TouchControls.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>

using namespace engine;

namespace animal {

void TouchStick::Push(glm::vec2 screenPos) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    Rect r = rect->GetScreenRect();
    glm::vec2 half(std::max(r.width * 0.5f, 1.0f), std::max(r.height * 0.5f, 1.0f));
    glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // Each axis is scaled by its own half size: on a 200 by 100 rect, a touch 50 right of centre
    // gives 0.5. The floor of 1 above keeps an empty rect from dividing by zero.
    glm::vec2 v = (screenPos - centre) / half;
    if (glm::length(v) > 1.0f) v = glm::normalize(v);
    value_ = v;
}

void TouchStick::Update() {
    if (!isPointerDown()) value_ = glm::vec2(0.0f);
    if (knob) {
        auto* rect = GetComponent<RectTransform>();
        glm::vec2 size = rect ? rect->sizeDelta : glm::vec2(0.0f);
        knob->anchoredPosition = value_ * size * 0.35f;
    }
}

TouchControls* TouchControls::Active() {
    TouchControls* c = active_.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

void TouchControls::Start() {
    active_ = this;
    if (attackButton) attackButton->onClick.Subscribe(this, &TouchControls::PressAttack);
    if (fireButton) fireButton->onClick.Subscribe(this, &TouchControls::PressFire);
}

void TouchControls::Update() {
    const bool touch = Input::lastDevice() == InputDevice::Touch;
    // Only a change of device does any work; shown_ starts true, so a first frame without touch
    // hides the parts.
    if (touch == shown_) return;
    shown_ = touch;
    for (GameObject* part :
         {stick ? stick->gameObject() : nullptr, attackButton ? attackButton->gameObject() : nullptr,
          fireButton ? fireButton->gameObject() : nullptr})
        if (part) part->SetActive(touch);
    if (!touch) attackPressed_ = firePressed_ = false;
}

void TouchControls::OnDisable() {
    attackPressed_ = firePressed_ = false;
}

glm::vec2 TouchControls::Stick() const {
    return stick ? stick->value() : glm::vec2(0.0f);
}

bool TouchControls::TakeAttack() {
    // Reading also clears, so several clicks between two calls count as one.
    return std::exchange(attackPressed_, false);
}

bool TouchControls::TakeFire() {
    return std::exchange(firePressed_, false);
}

} // namespace animal

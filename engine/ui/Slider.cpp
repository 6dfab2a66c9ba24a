/*
 * Turns pointer positions, navigation steps and direct calls into one constrained value, and
 * mirrors it in the anchors of the fill and handle. Changes go through Set, which stores the
 * value, updates the visuals and only then notifies listeners. Pointer input becomes a fraction
 * from 0 to 1 along the track first, with reversed directions flipped at that point and again when
 * drawing.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN is replaced before the clamp, whose comparisons would let it through.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Nearest whole number, halves to even, as the engine rounds everywhere.
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

float Slider::value() const {
    // Constrained again on each read, because minValue, maxValue and wholeNumbers are public and
    // may have changed since value_ was stored.
    return Constrain(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float before = value();
    value_ = Constrain(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Avoids dividing by a range of almost zero; such a slider counts as being at its start.
    if (std::fabs(maxValue - minValue) < 1e-6f) return 0.0f;
    // Also works with the limits swapped: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = horizontal() ? 0 : 1;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        Image* image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            // A Filled image keeps anchors spanning its whole parent and shows the value through
            // its fill amount alone.
            image->SetFillAmount(n);
        } else if (reversed()) {
            // The fill grows from the far end: at n = 0.3 it spans 0.7 to 1.
            lo[axis] = 1.0f - n;
        } else {
            hi[axis] = n;
        }
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Both anchors meet at the value along the axis, while across it the handle still spans
        // the full parent.
        lo[axis] = hi[axis] = reversed() ? 1.0f - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

Rect Slider::TrackRect() const {
    // Anchors are fractions of the parent's rectangle, so measuring against that parent keeps the
    // handle under the pointer. The handle's parent is tried before the fill's.
    for (const Ref<RectTransform>* r : {&handleRect, &fillRect}) {
        if (RectTransform* rt = r->get()) {
            if (Transform* parent = rt->transform()->parent())
                if (auto* prt = parent->gameObject()->GetComponent<RectTransform>())
                    return prt->GetScreenRect();
        }
    }
    const RectTransform* own = GetComponent<RectTransform>();
    return own ? own->GetScreenRect() : Rect();
}

void Slider::OnPointerDown(glm::vec2 screenPos) {
    OnDrag(screenPos);
}

void Slider::OnDrag(glm::vec2 screenPos) {
    if (!IsInteractable()) return;
    Rect track = TrackRect();
    const int axis = horizontal() ? 0 : 1;
    float length = track.size()[axis];
    if (length <= 0.0f) return;
    // On a horizontal track starting at x = 200 and 400 long, a pointer at x = 300 gives 0.25, or
    // 0.75 after the flip for a reversed slider.
    float n = std::clamp((screenPos[axis] - track.min()[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

bool Slider::OnMove(MoveDirection move) {
    if (!IsInteractable()) return false;
    bool alongAxis = horizontal() ? (move == MoveDirection::Left || move == MoveDirection::Right)
                                  : (move == MoveDirection::Up || move == MoveDirection::Down);
    // Moves along the slider's own axis change the value; only an explicit neighbour leads away.
    const Ref<Selectable>& neighbour = move == MoveDirection::Left    ? selectOnLeft
                                       : move == MoveDirection::Right ? selectOnRight
                                       : move == MoveDirection::Up    ? selectOnUp
                                                                      : selectOnDown;
    // Returning false lets ui::Navigate go on to look for a neighbour.
    if (!alongAxis || (neighbour && neighbour->IsInteractable())) return false;
    bool towardEnd = move == MoveDirection::Right || move == MoveDirection::Up;
    if (reversed()) towardEnd = !towardEnd;
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value() + (towardEnd ? step : -step));
    // True even when the value is already at its limit, so the selection stays on the slider
    // instead of jumping away.
    return true;
}

} // namespace engine

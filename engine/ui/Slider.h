// Slider: a value between minValue and maxValue, set by dragging, by keyboard or gamepad steps, or by
// code; it moves its fill and handle rectangles to match.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
    KES_COMPONENT(Slider, Selectable)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // Stretched from the start to the value (or, for a Filled image, its fill amount set).
    Ref<RectTransform> fillRect;
    // Anchored at the value along the slider.
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    // The stored value clamped to the current range (and rounded with wholeNumbers).
    float value() const;
    // Clamps and rounds; raises onValueChanged only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Start() override;
    void OnPointerDown(glm::vec2 screenPos) override;
    void OnDrag(glm::vec2 screenPos) override;
    bool OnMove(MoveDirection direction) override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    // The rectangle a pointer position is measured against: the handle's or fill's parent, else ours.
    Rect TrackRect() const;
    bool horizontal() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0.0f;
};

} // namespace engine

// Selectable: a widget the pointer, the keyboard and the gamepad can reach. Its state follows the
// pointer (the EventSystem updates it) and tints its target graphic with the state's colour.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickResult.h"
#include "engine/ui/MoveDirection.h"

#include <glm/glm.hpp>

namespace engine {

class EventSystem;
class Graphic;

struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    glm::vec4 pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    glm::vec4 disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour {
    KES_COMPONENT(Selectable, Behaviour)
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    // Tinted by the state; defaults to a graphic on the same object when left unset.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // Explicit neighbours; an unset (or unusable) one is found by screen position.
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    // False when not interactable, disabled, on an inactive object or being destroyed.
    bool IsInteractable() const;
    void SetInteractable(bool on) { interactable = on; }
    SelectionState state() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // The neighbour in `direction`: the explicit one if it is interactable, else the interactable
    // widget whose centre lies most nearly in that direction from this one's edge, closer first.
    Selectable* FindSelectable(MoveDirection direction) const;
    // Makes this the current EventSystem's selected object.
    void Select();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // What the EventSystem calls; widgets override the ones they react to.
    virtual void OnPointerDown(glm::vec2 /*screenPos*/) {}
    virtual void OnDrag(glm::vec2 /*screenPos*/) {}
    // A press and release over this widget.
    virtual void OnPointerClick() {}
    virtual ClickResult OnSubmit() { return {false, "the selected widget does nothing on submit"}; }
    // Keyboard or gamepad move while selected; true if the widget used it (a slider stepping).
    virtual bool OnMove(MoveDirection /*direction*/) { return false; }

protected:
    // The transition colour of the current state, applied to targetGraphic.
    void ApplyStateColor();

private:
    friend class EventSystem;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace engine

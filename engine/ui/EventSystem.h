// EventSystem: turns pointer, keyboard and gamepad input into hover, press, click, drag and
// navigation on the widgets of the loaded scenes, and keeps the selected object. One per scene.
//
// Each frame (Update) it reads Input: pointer moves and the left mouse button (not while the
// cursor is locked); Backspace, Return and Escape for a focused input field; and, with
// sendNavigationEvents, the arrow keys (ui::Navigate) and "Submit" (ui::Submit, only once the
// selection was moved by navigation, so a mouse click is not repeated by the Submit key).
// Fingers beyond the first (Input::touches) each press, drag and click the widget they went down
// on, on their own, so one thumb can hold the stick while another taps BITE; they leave the
// selection alone. Tests and tools call PointerDown/PointerUp/PointerMove and Touch directly.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSelection.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class InputField;
class Selectable;

class EventSystem final : public Behaviour, public UiSelection {
    KES_COMPONENT(EventSystem, Behaviour)
public:
    // Selected when the EventSystem starts, so a gamepad has somewhere to begin.
    Ref<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;

    // The most recently enabled live EventSystem, or null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const override { return selected_.get(); }
    // Ends the edit of an input field losing the selection.
    void SetSelectedGameObject(GameObject* object) override;
    // True while the selection was last set by ui::Navigate (it is then shown highlighted).
    bool selectedByNavigation() const override { return selectedByNavigation_ && selected_; }
    void SetSelectedByNavigation(GameObject* object) override;
    GameObject* firstSelected() const override { return firstSelectedGameObject.get(); }
    void LayerOpened(ModalLayer& layer) override;
    void LayerClosed(ModalLayer& layer) override;
    InputField* focusedInputField() const;

    // Objects of the raycast-target graphics under `screenPos` (pixels, origin bottom left), top first.
    std::vector<GameObject*> RaycastAll(glm::vec2 screenPos) const;
    // The widget a pointer at `screenPos` reaches: the one on the topmost hit object or its parents.
    Selectable* SelectableAt(glm::vec2 screenPos) const;

    void PointerMove(glm::vec2 screenPos);
    void PointerDown(glm::vec2 screenPos);
    void PointerUp(glm::vec2 screenPos);
    // A finger other than the mouse's: `id` tells fingers apart.
    void Touch(int64_t id, Input::TouchPhase phase, glm::vec2 screenPos);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void SetHovered(Selectable* s);
    void ProcessPointer();
    void ProcessTouches();
    void ReleaseFingers();
    void ProcessKeys();

    Ref<GameObject> selected_;
    bool selectedByNavigation_ = false;
    Ref<Selectable> hovered_;
    Ref<Selectable> pressed_;
    glm::vec2 lastMouse_{0.0f};
    // The widget each finger beyond the mouse's went down on (null: nothing that takes a press).
    struct Finger {
        int64_t id;
        Ref<Selectable> pressed;
    };
    std::vector<Finger> fingers_;
};

} // namespace engine

// EventSystem: turns pointer, keyboard and gamepad input into hover, press, click, drag and
// navigation on the widgets of the loaded scenes, and keeps the selected object. One per scene.
//
// Each frame (Update) it reads Input: pointer moves and the left mouse button (not while the
// cursor is locked); Backspace, Return and Escape for a focused input field; and, with
// sendNavigationEvents, the arrow keys (ui::Navigate) and "Submit" (ui::Submit, only once the
// selection was moved by navigation, so a mouse click is not repeated by the Submit key).
// Tests and tools call PointerDown/PointerUp/PointerMove directly.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiSelection.h"

#include <glm/glm.hpp>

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

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void SetHovered(Selectable* s);
    void ProcessPointer();
    void ProcessKeys();

    Ref<GameObject> selected_;
    bool selectedByNavigation_ = false;
    Ref<Selectable> hovered_;
    Ref<Selectable> pressed_;
    glm::vec2 lastMouse_{0.0f};
};

} // namespace engine

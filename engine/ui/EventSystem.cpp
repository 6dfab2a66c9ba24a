/*
 * Turns each frame's mouse, touch and key input into hover, press, click and selection changes on
 * widgets. Mouse and fingers both find their target through SelectableAt, which climbs from the
 * topmost hit of RaycastAll to a Selectable. The mouse path keeps one hovered and one pressed
 * widget and moves the selection; Touch keeps a press per finger and sets neither hover nor
 * selection itself. Selection changes end in SetSelectedGameObject, and selectedByNavigation_
 * decides whether Submit acts. A modal layer stores the selection it displaces, and LayerClosed
 * hands it back.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiActions.h"

#include <algorithm>

namespace engine {

EventSystem* EventSystem::current() {
    // Only event systems take part in the selection.
    return static_cast<EventSystem*>(UiSelection::Current());
}

// The text callbacks capture nothing and look up current() on each call, so they stay valid when
// another event system takes over.
void EventSystem::OnEnable() {
    // Typed text goes to the focused input field of whichever event system is current.
    Input::SetTextReceiver({[] {
                                EventSystem* es = current();
                                return es && es->focusedInputField();
                            },
                            [](const std::string& utf8) {
                                if (EventSystem* es = current())
                                    if (InputField* field = es->focusedInputField()) field->AppendText(utf8);
                            }});
    if (Join(this, this))
        Debug::LogWarning(
            fmt::format("More than one EventSystem is enabled; \"{}\" takes over", gameObject()->name));
    // Without this the first Update could take the resting mouse for a move and hover whatever
    // lies under it.
    lastMouse_ = Input::mousePosition();
}

void EventSystem::OnDisable() {
    Leave(this);
    SetHovered(nullptr);
    if (Selectable* p = pressed_.get()) p->pointerDown_ = false;
    pressed_ = nullptr;
    // pressed_ is already null here, so ReleaseFingers lets go of the widget of each finger.
    ReleaseFingers();
}

// Drops the touches without clicking. A widget the mouse also holds stays down until the mouse
// releases it.
void EventSystem::ReleaseFingers() {
    for (Finger& f : fingers_)
        if (Selectable* p = f.pressed.get(); p && p != pressed_.get()) p->pointerDown_ = false;
    fingers_.clear();
}

void EventSystem::Start() {
    if (GameObject* first = firstSelectedGameObject.get()) SetSelectedByNavigation(first);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = selected_.get();
    if (previous == object) return;
    selected_ = object;
    selectedByNavigation_ = false;
    // After the switch, so an onEndEdit handler that selects something else wins.
    if (previous)
        if (auto* field = previous->GetComponent<InputField>()) field->DeactivateInputField();
}

void EventSystem::SetSelectedByNavigation(GameObject* object) {
    SetSelectedGameObject(object);
    // Has to follow the call above, which clears the flag whenever the selection changes.
    selectedByNavigation_ = object != nullptr;
}

void EventSystem::LayerOpened(ModalLayer& layer) {
    GameObject* selected = currentSelectedGameObject();
    if (selected && !layer.Contains(selected->transform())) {
        layer.selectedBefore_ = selected;
        // Read before the selection is cleared, because clearing it also resets the navigation
        // flag.
        layer.navigatedBefore_ = selectedByNavigation();
        SetSelectedGameObject(nullptr);
    }
    Selectable* first = layer.firstSelected.get();
    // Only a user who was navigating gets a widget selected in the layer; after a click nothing
    // is.
    if (first && first->IsInteractable() && layer.navigatedBefore_)
        SetSelectedByNavigation(first->gameObject());
}

// Gives the selection back to the widget that had it before the layer opened. A selection that is
// null or inside the layer still counts as the layer's to replace.
void EventSystem::LayerClosed(ModalLayer& layer) {
    GameObject* selected = currentSelectedGameObject();
    if (selected && !layer.Contains(selected->transform())) return; // chosen elsewhere meanwhile
    GameObject* before = layer.selectedBefore_.get();
    Selectable* widget = before ? before->GetComponent<Selectable>() : nullptr;
    // The remembered widget may have gone or stopped being interactable while the layer was open;
    // the selection is then cleared rather than left inside the closed layer.
    if (widget && widget->IsInteractable()) {
        if (layer.navigatedBefore_)
            SetSelectedByNavigation(before);
        else
            SetSelectedGameObject(before);
    } else {
        SetSelectedGameObject(nullptr);
    }
    layer.selectedBefore_ = nullptr;
}

// Being selected is not enough: navigation can select a field without starting an edit, and the
// arrow keys must go on working then.
InputField* EventSystem::focusedInputField() const {
    GameObject* go = selected_.get();
    InputField* field = go ? go->GetComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screenPos) const {
    std::vector<GameObject*> hits;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    // Canvases and their graphics both come bottom first, so both loops run backwards to meet the
    // topmost hit first.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<Graphic*> graphics = Graphic::InDrawOrder(**c);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget) continue;
            const RectTransform* rt = (*g)->rectTransform();
            if (!rt || !rt->GetScreenRect().Contains(screenPos)) continue;
            GameObject* go = (*g)->gameObject();
            // An object with several graphics is listed once, at the place of its topmost one.
            if (std::find(hits.begin(), hits.end(), go) == hits.end()) hits.push_back(go);
        }
    }
    return hits;
}

// Disabled widgets are passed over in favour of one higher up, but a widget that is not
// interactable can be returned, so callers that press or click test IsInteractable themselves.
Selectable* EventSystem::SelectableAt(glm::vec2 screenPos) const {
    std::vector<GameObject*> hits = RaycastAll(screenPos);
    if (hits.empty()) return nullptr;
    // Only the topmost hit counts: a panel drawn over a button blocks it, and a modal layer blocks
    // everything beneath it.
    for (Transform* t = hits.front()->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return ModalLayer::Reaches(s) ? s : nullptr;
    return nullptr;
}

void EventSystem::SetHovered(Selectable* s) {
    Selectable* previous = hovered_.get();
    if (previous == s) return;
    if (previous) previous->pointerInside_ = false;
    if (s) s->pointerInside_ = true;
    hovered_ = s;
}

void EventSystem::PointerMove(glm::vec2 screenPos) {
    SetHovered(SelectableAt(screenPos));
    // The pressed widget keeps getting drags after the pointer has left it.
    if (Selectable* p = pressed_.get()) p->OnDrag(screenPos);
}

void EventSystem::PointerDown(glm::vec2 screenPos) {
    // Hover is looked up again because the widgets may have changed under a mouse that did not
    // move.
    SetHovered(SelectableAt(screenPos));
    if (Selectable* previous = pressed_.get()) previous->pointerDown_ = false;
    Selectable* s = hovered_.get();
    if (!s || !s->IsInteractable()) {
        pressed_ = nullptr;
        // Pressing on nothing (or on a dead widget) clears the selection, ending any edit.
        SetSelectedGameObject(nullptr);
        return;
    }
    pressed_ = s;
    s->pointerDown_ = true;
    // If another field was being edited, its onEndEdit handlers run here, before this widget's
    // OnPointerDown.
    SetSelectedGameObject(s->gameObject());
    s->OnPointerDown(screenPos);
}

void EventSystem::PointerUp(glm::vec2 screenPos) {
    SetHovered(SelectableAt(screenPos));
    Selectable* s = pressed_.get();
    // Cleared before the click, so a click handler that disables this event system finds no press
    // in progress.
    pressed_ = nullptr;
    if (s) {
        s->pointerDown_ = false;
        // A click is a press and a release over the same widget.
        if (s == hovered_.get() && s->IsInteractable()) s->OnPointerClick();
    }
    // The immediate-mode GUI is game screen too: nothing of it is clickable under a modal layer.
    if (!ModalLayer::Top()) GUI::PostClick(GUI::ScreenToGUIPoint(screenPos));
}

void EventSystem::Touch(int64_t id, Input::TouchPhase phase, glm::vec2 screenPos) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (phase == Input::TouchPhase::Began) {
        // A finger already down that went down again missed its lift: it is lifted now.
        if (it != fingers_.end()) Touch(id, Input::TouchPhase::Ended, screenPos);
        // The nested call may have erased from fingers_, so the iterator is not used again in this
        // branch.
        Selectable* s = SelectableAt(screenPos);
        // A widget the mouse or another finger holds stays theirs.
        const bool held =
            s && (s == pressed_.get() || std::any_of(fingers_.begin(), fingers_.end(),
                                                     [s](const Finger& f) { return f.pressed.get() == s; }));
        if (!s || !s->IsInteractable() || held) s = nullptr;
        fingers_.push_back({id, s});
        if (s) {
            s->pointerDown_ = true;
            s->OnPointerDown(screenPos);
        }
        return;
    }
    // Unknown ids are ignored, such as a finger that was down when ReleaseFingers emptied the
    // list.
    if (it == fingers_.end()) return;
    Selectable* s = it->pressed.get();
    if (phase == Input::TouchPhase::Moved) {
        if (s) s->OnDrag(screenPos);
        return;
    }
    // Phases other than Began and Moved end the touch. The entry goes before the click handler
    // runs, and the widget was copied out first because erasing invalidates the iterator.
    fingers_.erase(it);
    if (!s) return;
    // The mouse may have pressed the same widget since; its hold then keeps the widget down.
    if (s != pressed_.get()) s->pointerDown_ = false;
    // A tap is a press and a lift over the same widget.
    if (SelectableAt(screenPos) == s && s->IsInteractable()) s->OnPointerClick();
}

void EventSystem::Update() {
    // The UI layer reads the input even while a modal layer holds it from the game.
    Input::CaptureOwner owner;
    // Keys come last, so they act on the selection and focus that this frame's clicks left.
    ProcessPointer();
    ProcessTouches();
    ProcessKeys();
}

// Unlike the mouse, fingers go on working while the cursor is locked.
void EventSystem::ProcessTouches() {
    for (const Input::Touch& t : Input::touches())
        Touch(t.id, t.phase, t.position);
}

void EventSystem::ProcessPointer() {
    // A locked cursor steers the camera; it does not point at widgets.
    if (Cursor::lockState() == CursorLockMode::Locked) return;
    glm::vec2 mouse = Input::mousePosition();
    if (mouse != lastMouse_) {
        lastMouse_ = mouse;
        PointerMove(mouse);
    }
    // Down is handled before up, so a press and release within one frame still make a click.
    if (Input::GetMouseButtonDown(0)) PointerDown(mouse);
    if (Input::GetMouseButtonUp(0)) PointerUp(mouse);
}

// A focused field comes first, then the modal layer's cancel button, then navigation. The first
// two return, so an Escape that ends an edit does not also cancel the layer in that frame.
void EventSystem::ProcessKeys() {
    if (InputField* field = focusedInputField()) {
        if (Input::GetKeyDown(KeyCode::Backspace)) field->Backspace();
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape))
            field->DeactivateInputField();
        return; // typing never navigates
    }
    if (ModalLayer* modal = ModalLayer::Top();
        modal && modal->AcceptsCancel() && Input::GetButtonDown("Cancel")) {
        ui::Click(modal->cancelButton);
        return;
    }
    // Switches off only the arrows and Submit; field editing and modal cancel are handled above.
    if (!sendNavigationEvents) return;
    static constexpr std::pair<KeyCode, MoveDirection> kMoves[] = {
        {KeyCode::LeftArrow, MoveDirection::Left},
        {KeyCode::UpArrow, MoveDirection::Up},
        {KeyCode::RightArrow, MoveDirection::Right},
        {KeyCode::DownArrow, MoveDirection::Down}};
    for (auto [key, move] : kMoves)
        if (Input::GetKeyDown(key)) ui::Navigate(move);
    if (Input::GetButtonDown("Submit") && selectedByNavigation()) ui::Submit();
}

} // namespace engine

#include "engine/ui/UiActions.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

std::string Quoted(const GameObject& go) {
    return "\"" + go.transform()->Path() + "\"";
}

// The topmost, then leftmost, interactable widget: where navigation starts from nothing.
Selectable* FirstOnScreen() {
    Selectable* best = nullptr;
    glm::vec2 bestAt{};
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        const RectTransform* rt = s->GetComponent<RectTransform>();
        if (!rt || !s->IsInteractable() || !ModalLayer::Reaches(s)) continue;
        Rect r = rt->GetScreenRect();
        glm::vec2 at(r.xMin(), r.yMax());
        if (!best || at.y > bestAt.y || (at.y == bestAt.y && at.x < bestAt.x)) {
            best = s;
            bestAt = at;
        }
    }
    return best;
}

} // namespace

ClickResult Click(Ref<Button> button) {
    if (button.IsUnset()) return {false, "no button was given"};
    Button* b = button.get();
    if (!b) return {false, "the button has been destroyed"};
    GameObject* go = b->gameObject();
    if (b->isBeingDestroyed()) return {false, "button " + Quoted(*go) + " is being destroyed"};
    if (!go->activeInHierarchy()) {
        // Name the object that switches the button off, which is what a tester needs to look at.
        std::string why;
        for (Transform* t = go->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) why = Quoted(*t->gameObject());
        if (why.empty()) return {false, "button " + Quoted(*go) + " is not in a running scene"};
        return {false, "button " + Quoted(*go) + " is on an inactive object (" + why + " is inactive)"};
    }
    if (!b->enabled()) return {false, "button " + Quoted(*go) + " is disabled"};
    if (!b->interactable) return {false, "button " + Quoted(*go) + " is not interactable"};
    if (ModalLayer* modal = ModalLayer::CapturingAbove(b))
        return {false, "button " + Quoted(*go) + " is beneath " + Quoted(*modal->gameObject())};
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(go);
    b->onClick.Invoke();
    return {true, {}};
}

bool Navigate(MoveDirection direction) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    GameObject* selected = es->currentSelectedGameObject();
    Selectable* from = selected ? selected->GetComponent<Selectable>() : nullptr;
    if (!from || !from->isActiveAndEnabled() || !ModalLayer::Reaches(from)) {
        Selectable* start = nullptr;
        if (ModalLayer* modal = ModalLayer::Top())
            start = modal->firstSelected.get();
        else if (GameObject* first = es->firstSelectedGameObject.get())
            start = first->GetComponent<Selectable>();
        if (start && (!start->IsInteractable() || !ModalLayer::Reaches(start))) start = nullptr;
        if (!start) start = FirstOnScreen();
        if (!start) return false;
        es->SetSelectedByNavigation(start->gameObject());
        return true;
    }
    if (from->OnMove(direction)) {
        es->SetSelectedByNavigation(selected);
        return true;
    }
    Selectable* next = from->FindSelectable(direction);
    // Even without a move, the selection is now shown: the user is navigating.
    es->SetSelectedByNavigation(next ? next->gameObject() : selected);
    return next != nullptr;
}

ClickResult Submit() {
    EventSystem* es = EventSystem::current();
    if (!es) return {false, "there is no EventSystem"};
    GameObject* selected = es->currentSelectedGameObject();
    if (!selected) return {false, "nothing is selected"};
    Selectable* s = selected->GetComponent<Selectable>();
    if (!s) return {false, Quoted(*selected) + " is not a widget"};
    if (!ModalLayer::Reaches(s))
        return {false, Quoted(*selected) + " is beneath " + Quoted(*ModalLayer::Top()->gameObject())};
    return s->OnSubmit();
}

} // namespace engine::ui

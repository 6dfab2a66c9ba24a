/*
 * Carries out clicks, moves and submits on behalf of whatever input asked for them. Click works on
 * the button it is given, while Navigate and Submit start from the object selected in the current
 * UiSelection. Both check ModalLayer::Reaches first: Navigate then restarts from a widget that can
 * be reached, and Submit refuses with a reason.
 */
#include "engine/ui/UiActions.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSelection.h"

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
        // Compares top left corners, with y growing upwards. Left only decides between equal tops:
        // a corner at (300, 700) beats (10, 690), but loses to (10, 700).
        if (!best || at.y > bestAt.y || (at.y == bestAt.y && at.x < bestAt.x)) {
            best = s;
            bestAt = at;
        }
    }
    return best;
}

} // namespace

ClickResult Click(Ref<Button> button) {
    // A reference that was never set and one whose button is gone both give null from get(), so
    // IsUnset is asked first to tell them apart in the message.
    if (button.IsUnset()) return {false, "no button was given"};
    Button* b = button.get();
    if (!b) return {false, "the button has been destroyed"};
    return b->Press();
}

bool Navigate(MoveDirection direction) {
    UiSelection* es = UiSelection::Current();
    if (!es) return false;
    GameObject* selected = es->currentSelectedGameObject();
    Selectable* from = selected ? selected->GetComponent<Selectable>() : nullptr;
    // Asks for isActiveAndEnabled, not IsInteractable, so the user can still move away from a
    // selected widget that has become non-interactable.
    if (!from || !from->isActiveAndEnabled() || !ModalLayer::Reaches(from)) {
        Selectable* start = nullptr;
        // While a layer is up only its own firstSelected counts. If that is null or unusable,
        // FirstOnScreen chooses within the layer, as it skips what Reaches refuses.
        if (ModalLayer* modal = ModalLayer::Top())
            start = modal->firstSelected.get();
        else if (GameObject* first = es->firstSelected())
            start = first->GetComponent<Selectable>();
        if (start && (!start->IsInteractable() || !ModalLayer::Reaches(start))) start = nullptr;
        if (!start) start = FirstOnScreen();
        if (!start) return false;
        es->SetSelectedByNavigation(start->gameObject());
        return true;
    }
    // The widget gets the move first, so a slider can step instead of losing the selection.
    // Selecting the same object again marks it as reached by navigation.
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
    UiSelection* es = UiSelection::Current();
    if (!es) return {false, "there is no EventSystem"};
    GameObject* selected = es->currentSelectedGameObject();
    if (!selected) return {false, "nothing is selected"};
    Selectable* s = selected->GetComponent<Selectable>();
    if (!s) return {false, Quoted(*selected) + " is not a widget"};
    // Reaches is false only while a layer is up, so Top() is not null in the message below.
    if (!ModalLayer::Reaches(s))
        return {false, Quoted(*selected) + " is beneath " + Quoted(*ModalLayer::Top()->gameObject())};
    return s->OnSubmit();
}

} // namespace engine::ui

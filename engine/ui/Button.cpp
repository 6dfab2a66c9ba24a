/*
 * Runs a button's click and reports why one was refused. Pointer clicks and submits both go
 * through Press, which tests the button's state in turn and returns at the first failure; if none
 * fails, it selects the button and invokes onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/UiSelection.h"

#include <string>

namespace engine {

namespace {
std::string Quoted(const GameObject& go) {
    return "\"" + go.transform()->Path() + "\"";
}
} // namespace

ClickResult Button::Press() {
    GameObject* go = gameObject();
    if (isBeingDestroyed()) return {false, "button " + Quoted(*go) + " is being destroyed"};
    if (!go->activeInHierarchy()) {
        // Name the object that switches the button off, which is what a tester needs to look at.
        std::string why;
        // Overwritten on the way up, so the topmost inactive object is named; it stays empty when
        // each object in the chain is itself active.
        for (Transform* t = go->transform(); t; t = t->parent())
            if (!t->gameObject()->activeSelf()) why = Quoted(*t->gameObject());
        if (why.empty()) return {false, "button " + Quoted(*go) + " is not in a running scene"};
        return {false, "button " + Quoted(*go) + " is on an inactive object (" + why + " is inactive)"};
    }
    if (!enabled()) return {false, "button " + Quoted(*go) + " is disabled"};
    if (!interactable) return {false, "button " + Quoted(*go) + " is not interactable"};
    if (ModalLayer* modal = ModalLayer::CapturingAbove(this))
        return {false, "button " + Quoted(*go) + " is beneath " + Quoted(*modal->gameObject())};
    // Selected before the handlers run, so a handler can still move the selection elsewhere.
    if (UiSelection* es = UiSelection::Current()) es->SetSelectedGameObject(go);
    onClick.Invoke();
    return {true, {}};
}

void Button::OnPointerClick() {
    Press();
}

ClickResult Button::OnSubmit() {
    return Press();
}

} // namespace engine

// UiSelection: the selected object of the UI, as the widgets, the modal layers and the scripted
// actions read and change it: what is selected, whether by navigation, where navigation starts, and
// what a modal layer opening or closing does to it. The EventSystem implements it; the most
// recently enabled live one is current. What lies beneath the event system knows only this.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <utility>
#include <vector>

namespace engine {

class GameObject;
class ModalLayer;

class UiSelection {
public:
    virtual ~UiSelection() = default;

    // The most recently enabled live event system, or null.
    static UiSelection* Current();

    virtual GameObject* currentSelectedGameObject() const = 0;
    // Ends the edit of an input field losing the selection.
    virtual void SetSelectedGameObject(GameObject* object) = 0;
    // True while the selection was last set by navigation (it is then shown highlighted).
    virtual bool selectedByNavigation() const = 0;
    virtual void SetSelectedByNavigation(GameObject* object) = 0;
    // Where navigation starts when nothing is selected and no layer is up.
    virtual GameObject* firstSelected() const = 0;
    // A modal layer opened or closed: the selection moves onto it, and back.
    virtual void LayerOpened(ModalLayer& layer) = 0;
    virtual void LayerClosed(ModalLayer& layer) = 0;

protected:
    // An event system takes part while enabled; the latest one enabled is current.
    // Join says whether another one was taking part already.
    static bool Join(Behaviour* system, UiSelection* selection);
    static void Leave(Behaviour* system);

private:
    static std::vector<std::pair<Ref<Behaviour>, UiSelection*>>& joined();
};

} // namespace engine

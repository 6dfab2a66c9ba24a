// ModalLayer: makes a UI hierarchy modal. While the topmost layer is up, the pointer, keyboard and
// gamepad navigation and Submit reach only the widgets under it, and Escape or the gamepad's B
// ("Cancel") presses its cancelButton. A layer that capturesInput (a full-screen ad) also takes
// every key, button, axis and the mouse from the game: Input reads as idle outside the UI layer
// until it closes. The widget selected when it opened is selected again when it closes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Button;
class Selectable;

class ModalLayer final : public Behaviour {
    KES_COMPONENT(ModalLayer, Behaviour)
public:
    bool capturesInput = false;
    // Pressed by Escape and the gamepad's B; none leaves those keys to the layer's own widgets.
    Ref<Button> cancelButton;
    // Where keyboard and gamepad navigation starts when the layer opens.
    Ref<Selectable> firstSelected;

    // The layer on top: the one on the highest-sorted root canvas, the latest opened among equals;
    // null when no layer is up.
    static ModalLayer* Top();
    // Whether the pointer, navigation and Submit may reach `widget` now: no layer is up, or the
    // widget lies under the top one.
    static bool Reaches(const Component* widget);
    // The top layer if it captures input and `widget` lies beneath it: a scripted click on the
    // widget is refused then, as no player could make it. Null otherwise.
    static ModalLayer* CapturingAbove(const Component* widget);
    bool Contains(const Component* part) const;
    // Whether Escape may cancel it now: not on the frame it opened, when the press that opened it
    // may still be going round.
    bool AcceptsCancel() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The event system moves the selection onto the layer and back.
    friend class EventSystem;
    bool capturing_ = false;
    int64_t openedFrame_ = -1;
    Ref<GameObject> selectedBefore_;
    bool navigatedBefore_ = false;
};

} // namespace engine

/*
 * Turns pointer flags, navigation selection and usability into one state, and that state into a
 * tint on the target graphic. LateUpdate recomputes the state and colour on each call instead of
 * reacting to changes, so setting interactable or a colour needs no notification. FindSelectable
 * picks the neighbour for a move but does not select it; the caller does that.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSelection.h"

namespace engine {

namespace {

// Up is +y because GetScreenRect has its origin at the bottom left.
glm::vec2 DirectionVector(MoveDirection d) {
    switch (d) {
    case MoveDirection::Left:
        return {-1.0f, 0.0f};
    case MoveDirection::Up:
        return {0.0f, 1.0f};
    case MoveDirection::Right:
        return {1.0f, 0.0f};
    case MoveDirection::Down:
        return {0.0f, -1.0f};
    }
    return {0.0f, 0.0f};
}

} // namespace

bool Selectable::IsInteractable() const {
    return interactable && enabled() && gameObject() && gameObject()->activeInHierarchy() &&
           !isBeingDestroyed();
}

Selectable::SelectionState Selectable::state() const {
    // The order of the tests is the priority: Disabled hides everything else, and Pressed beats
    // Highlighted. A press dragged off the widget stops showing as Pressed, and shows again if the
    // pointer returns while still down.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    // Keyboard and gamepad users need to see where the selection is.
    UiSelection* es = UiSelection::Current();
    if (es && es->selectedByNavigation() && es->currentSelectedGameObject() == gameObject())
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    const Ref<Selectable>* explicitNeighbour = nullptr;
    switch (direction) {
    case MoveDirection::Left:
        explicitNeighbour = &selectOnLeft;
        break;
    case MoveDirection::Up:
        explicitNeighbour = &selectOnUp;
        break;
    case MoveDirection::Right:
        explicitNeighbour = &selectOnRight;
        break;
    case MoveDirection::Down:
        explicitNeighbour = &selectOnDown;
        break;
    }
    // An explicit neighbour that is null, not interactable or beneath a modal layer does not block
    // the move; the search by position below takes over.
    if (Selectable* s = explicitNeighbour->get(); s && s->IsInteractable() && ModalLayer::Reaches(s))
        return s;

    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return nullptr;
    const Rect from = rt->GetScreenRect();
    const glm::vec2 dir = DirectionVector(direction);
    // Start on the edge facing the move, so a wide widget's neighbours above and below are reached.
    const glm::vec2 origin = from.center() + dir * from.size() * 0.5f;
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* other : FindObjectsOfType<Selectable>()) {
        if (other == this || !other->IsInteractable() || !ModalLayer::Reaches(other)) continue;
        const RectTransform* ort = other->GetComponent<RectTransform>();
        if (!ort) continue;
        glm::vec2 toOther = ort->GetScreenRect().center() - origin;
        float along = glm::dot(dir, toOther);
        // Drops widgets behind the edge or exactly sideways of it. It also keeps the division
        // below away from zero, since a centre lying on the origin gives along = 0.
        if (along <= 0.0f) continue;
        // Favours widgets close by and in line: along / distance², i.e. cos(angle) / distance.
        float score = along / glm::dot(toOther, toOther);
        // Moving right, a centre 100 pixels straight ahead scores 100 / 10000 = 0.01. One at (40,
        // 40) scores 40 / 3200 = 0.0125 and wins by being closer, while one at (60, 60) scores
        // about 0.0083 and loses. On a tie the first one found stays.
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::Select() {
    if (UiSelection* es = UiSelection::Current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::Awake() {
    if (targetGraphic.IsUnset()) targetGraphic = GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    ApplyStateColor();
}

void Selectable::OnDisable() {
    // Clears the pointer flags so the widget does not come back still highlighted or pressed. The
    // graphic is left in its normal colour, not disabledColor, although state() now gives
    // Disabled.
    pointerInside_ = false;
    pointerDown_ = false;
    if (Graphic* g = targetGraphic.get()) g->SetTint(colors.normalColor * colors.colorMultiplier);
}

void Selectable::ApplyStateColor() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    glm::vec4 c = colors.normalColor;
    switch (state()) {
    case SelectionState::Normal:
        c = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    // The multiplier scales all four channels, so 0.5 also halves the alpha.
    g->SetTint(c * colors.colorMultiplier);
}

} // namespace engine

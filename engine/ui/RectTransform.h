// RectTransform: the anchored rectangle of a UI object inside its parent's rectangle.
// Layout values are canvas units (the reference resolution of the canvas's scaler);
// GetScreenRect() converts to screen pixels, origin at the bottom left.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform final : public Component {
    KES_COMPONENT(RectTransform, Component)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // From the anchor reference point (the anchors' rectangle at the pivot's fraction) to the pivot.
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // Size beyond the span of the anchors.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in canvas units relative to the pivot, before any scale.
    Rect rect() const;
    // The rectangle on screen in pixels, after the canvas scale and the localScale of this object
    // and its ancestors (each scales around its own pivot). Rotation and Transform position are
    // not part of UI layout.
    Rect GetScreenRect() const;

    // Fills the parent exactly.
    void SetAnchorsStretch();
    void SetRect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta,
                 glm::vec2 pivot = {0.5f, 0.5f});

    // Where a rectangle sits: `local` in the layout space it shares with its parent (canvas units),
    // `scale`/`offset` map that space to canvas units after localScale, `pixelsPerUnit` to pixels.
    struct Placement {
        Rect local;
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
        float pixelsPerUnit = 1.0f;
        Rect ToScreen(const Rect& r) const;
    };
    Placement Resolve() const;
};

} // namespace engine

// UiBuilder: short-hand for content code that lays out canvases, panels, texts, pictures, buttons
// and bars on a 1280×720 layout, one call per element.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>
#include <string>

namespace content::widgets {

// Where a rectangle sits in its parent: its anchors (a point of the parent when both are equal, a
// stretch otherwise) and its pivot, the point of the rectangle that its position places.
struct Anchor {
    glm::vec2 min{0.5f, 0.5f};
    glm::vec2 max{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // Centred on a point of the parent.
    static Anchor At(float x, float y) { return {{x, y}, {x, y}}; }
    // Held by the same point of itself to that point of the parent: Pinned(0, 1) is a top-left
    // corner, Pinned(0.5f, 0) a bottom edge.
    static Anchor Pinned(float x, float y) { return {{x, y}, {x, y}, {x, y}}; }
    // Over the whole parent; the size then grows or shrinks it.
    static Anchor Fill() { return {{0, 0}, {1, 1}}; }
};

// A screen-space canvas scaled from a 1280×720 layout, with an event system in its scene.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// The same canvas without the event system, for templates (screens, windows, the HUD).
engine::GameObject* MakeCanvasRoot(const std::string& name, int sortingOrder = 0);

// Places an existing rectangle: anchors and pivot, position from the anchor, size.
engine::RectTransform* Place(engine::GameObject* go, Anchor anchor, glm::vec2 position, glm::vec2 size);

// A coloured rectangle.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, glm::vec4 color, Anchor anchor,
                        glm::vec2 position, glm::vec2 size);
// A full-screen dimming layer that also catches clicks meant for the screen below.
engine::GameObject* Shade(engine::Transform* parent);
// An empty rectangle that only groups and places its children.
engine::GameObject* Group(const std::string& name, engine::Transform* parent, Anchor anchor,
                          glm::vec2 position, glm::vec2 size);
// A text that lets clicks through.
engine::Text* Caption(const std::string& name, engine::Transform* parent, const std::string& text,
                      int fontSize, glm::vec4 color, Anchor anchor, glm::vec2 position, glm::vec2 size,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A sprite shown at its own aspect that lets clicks through.
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       Anchor anchor, glm::vec2 position, glm::vec2 size);
// A button with a caption stretched over it (no caption, no text child).
engine::Button* Action(const std::string& name, engine::Transform* parent, const std::string& caption,
                       glm::vec4 color, Anchor anchor, glm::vec2 position, glm::vec2 size, int fontSize = 24,
                       engine::FontStyle fontStyle = engine::FontStyle::Bold);
// A horizontal bar that shows a value between minValue and maxValue with its fill; not draggable.
engine::Slider* Bar(const std::string& name, engine::Transform* parent, float minValue, float maxValue,
                    glm::vec4 fillColor, Anchor anchor, glm::vec2 position, glm::vec2 size);

} // namespace content::widgets

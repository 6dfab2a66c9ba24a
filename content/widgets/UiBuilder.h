// UiBuilder: short-hand for content code that lays out canvases, panels, labels and widgets.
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

// A screen-space canvas scaled from a 1280×720 layout, with an event system in its scene.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
// The same canvas without the event system, for templates (screens, windows, the HUD).
engine::GameObject* MakeCanvasRoot(const std::string& name, int sortingOrder = 0);
// A child rectangle: anchors (min, max), position from the anchor, size, pivot.
engine::RectTransform* Place(engine::GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax,
                             glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
engine::GameObject* Panel(const std::string& name, engine::Transform* parent, glm::vec4 color);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    glm::vec4 color = {1, 1, 1, 1});
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           glm::vec4 color = {0.95f, 0.62f, 0.18f, 1.0f});
// A horizontal bar with a fill image; range and value given.
engine::Slider* Bar(const std::string& name, engine::Transform* parent, float minValue, float maxValue,
                    glm::vec4 fillColor);

// Stretches a rectangle over its whole parent.
void Stretch(engine::GameObject* go);

} // namespace content::widgets

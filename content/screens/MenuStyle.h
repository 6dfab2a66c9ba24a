// MenuStyle: the look shared by every menu screen (palette, type sizes) and short-hand for
// placing panels, texts, pictures and buttons on a 1280×720 layout.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>
#include <string>

namespace content::screens {

namespace palette {
inline constexpr glm::vec4 kShade{0.02f, 0.05f, 0.04f, 0.62f}; // behind modal windows
inline constexpr glm::vec4 kCard{0.10f, 0.15f, 0.13f, 0.94f};  // panels
inline constexpr glm::vec4 kCardLight{0.16f, 0.23f, 0.20f, 0.96f};
inline constexpr glm::vec4 kBar{0.06f, 0.10f, 0.09f, 0.88f};   // the top panel
inline constexpr glm::vec4 kAccent{0.96f, 0.62f, 0.18f, 1.0f}; // main actions
inline constexpr glm::vec4 kGreen{0.30f, 0.70f, 0.38f, 1.0f};
inline constexpr glm::vec4 kBlue{0.24f, 0.52f, 0.84f, 1.0f};
inline constexpr glm::vec4 kRed{0.82f, 0.30f, 0.28f, 1.0f};
inline constexpr glm::vec4 kPurple{0.56f, 0.38f, 0.82f, 1.0f};
inline constexpr glm::vec4 kGrey{0.36f, 0.42f, 0.40f, 1.0f};
inline constexpr glm::vec4 kTitle{0.98f, 0.85f, 0.45f, 1.0f};
inline constexpr glm::vec4 kText{0.93f, 0.96f, 0.93f, 1.0f};
inline constexpr glm::vec4 kMuted{0.72f, 0.80f, 0.76f, 1.0f};
inline constexpr glm::vec4 kCoin{1.0f, 0.82f, 0.30f, 1.0f};
inline constexpr glm::vec4 kDiamond{0.45f, 0.86f, 1.0f, 1.0f};
} // namespace palette

// Anchors of a rectangle: a point of the parent (both anchors equal) or a stretch.
struct Anchor {
    glm::vec2 min{0.5f, 0.5f};
    glm::vec2 max{0.5f, 0.5f};
    static Anchor At(float x, float y) { return {{x, y}, {x, y}}; }
    static Anchor Fill() { return {{0, 0}, {1, 1}}; }
};

// The root of a screen template: a canvas of its own, drawn above lower sorting orders.
engine::GameObject* ScreenRoot(const std::string& name, int sortingOrder);
engine::GameObject* Box(const std::string& name, engine::Transform* parent, glm::vec4 color, Anchor anchor,
                        glm::vec2 position, glm::vec2 size);
// A full-screen dimming layer that also catches clicks meant for the screen below.
engine::GameObject* Shade(engine::Transform* parent);
// An empty rectangle that only groups and places its children.
engine::GameObject* Group(const std::string& name, engine::Transform* parent, Anchor anchor,
                          glm::vec2 position, glm::vec2 size);
engine::Text* Caption(const std::string& name, engine::Transform* parent, const std::string& text,
                      int fontSize, glm::vec4 color, Anchor anchor, glm::vec2 position, glm::vec2 size,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       Anchor anchor, glm::vec2 position, glm::vec2 size);
engine::Button* Action(const std::string& name, engine::Transform* parent, const std::string& caption,
                       glm::vec4 color, Anchor anchor, glm::vec2 position, glm::vec2 size, int fontSize = 24);

} // namespace content::screens

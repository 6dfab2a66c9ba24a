// GUIStyle: how an immediate-mode label is drawn: its size, colour, weight and alignment.
#pragma once

#include "engine/ui/Text.h"

#include <glm/glm.hpp>

namespace engine {

struct GUIStyle {
    // Pixels; 0 takes the GUI's default size.
    int fontSize = 0;
    glm::vec4 textColor{1.0f};
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

} // namespace engine

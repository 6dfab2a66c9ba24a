#include "engine/ui/Text.h"

namespace engine {

// Dark grey by default, readable on the light panels labels usually sit on.
Text::Text() {
    color = glm::vec4(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f);
}

void Text::SetText(std::string value) {
    text = std::move(value);
}

} // namespace engine

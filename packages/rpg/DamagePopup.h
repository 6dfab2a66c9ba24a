// DamagePopup: the text of a hit ("Evaded", "Guard", a number) floating up over where it landed
// for a moment, drawn with the immediate-mode GUI where the main camera sees that point.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

#include <string>

namespace rpg {

class DamagePopup final : public engine::Behaviour {
    KES_COMPONENT(DamagePopup, engine::Behaviour)
public:
    std::string text;
    glm::vec4 color{1.0f, 0.92f, 0.35f, 1.0f};
    float lifetime = 0.9f;
    // World units per second upwards.
    float rise = 1.5f;
    int fontSize = 22;

    // A popup object showing `text` at `position`.
    static DamagePopup* Show(const std::string& text, const engine::Vector3& position,
                             glm::vec4 color = glm::vec4(1.0f, 0.92f, 0.35f, 1.0f));

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    float age_ = 0.0f;
};

} // namespace rpg

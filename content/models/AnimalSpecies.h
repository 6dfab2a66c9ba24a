// AnimalSpecies: the proportions and palette from which a low-poly animal model is built.
// Lengths are in metres; the model stands on the ground at its origin and faces +Z.
#pragma once

#include <glm/glm.hpp>

#include <string>

namespace content {

struct AnimalSpecies {
    enum class Ears { None, Pointed, Round, Long };
    enum class Headgear { None, Antlers, Tusks, Horns };

    std::string name = "Animal";

    float bodyLength = 1.0f;
    float bodyHeight = 0.45f; // thickness of the torso
    float bodyWidth = 0.4f;
    float legLength = 0.5f;
    float legThickness = 0.09f;
    float neckLength = 0.25f;
    float neckThickness = 0.14f;
    // Degrees above the horizontal that the neck points forward and up.
    float neckAngle = 40.0f;
    float headLength = 0.3f;
    float headHeight = 0.22f;
    float snoutLength = 0.15f;
    float snoutThickness = 0.1f;
    Ears ears = Ears::Pointed;
    float earSize = 0.1f;
    Headgear headgear = Headgear::None;
    float headgearSize = 0.2f;
    float tailLength = 0.35f;
    float tailThickness = 0.06f;
    // Degrees below the horizontal that the tail hangs.
    float tailDroop = 35.0f;

    glm::vec4 coat{0.55f, 0.45f, 0.35f, 1.0f};
    glm::vec4 belly{0.8f, 0.75f, 0.65f, 1.0f};
    glm::vec4 legs{0.45f, 0.37f, 0.3f, 1.0f};
    glm::vec4 feet{0.2f, 0.17f, 0.15f, 1.0f};
    glm::vec4 snout{0.75f, 0.7f, 0.62f, 1.0f};
    glm::vec4 nose{0.08f, 0.07f, 0.07f, 1.0f};
    glm::vec4 eyes{0.05f, 0.05f, 0.05f, 1.0f};
    glm::vec4 headgearColor{0.9f, 0.86f, 0.75f, 1.0f};
    glm::vec4 tailTip{0.85f, 0.8f, 0.72f, 1.0f};
};

} // namespace content

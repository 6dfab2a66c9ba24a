// Light: a directional light (the sun) with colour, intensity and optional shadows.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
    KES_COMPONENT(Light, Behaviour)
public:
    Light();
    Light(const Light& other);
    ~Light() override;

    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    // How dark shadows are, 0 (none) to 1 (no sunlight at all).
    float shadowStrength = 0.75f;

    // The direction the light travels (its object's forward).
    glm::vec3 direction() const;

    // The brightest enabled light on an active object of a running scene, or null.
    static Light* sun();
};

} // namespace engine

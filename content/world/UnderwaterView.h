// UnderwaterView: on a body of water, turns the view murky while the main camera's eye is under
// its surface (and over its bed, not under a bank): the fog closes in and takes the water's deep
// colour, and so does the sky behind it, so a lake seen from inside reads as water rather than as
// clear air over sand. The look the scene set comes back when the eye rises, and when the water
// is disabled or destroyed, unless someone changed the look meanwhile (a scene unloading puts the
// defaults back first). Nothing extra is drawn: the lit meshes are fogged as they are shaded.
// The surface is this object's height.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <glm/glm.hpp>

namespace content {

class UnderwaterView final : public engine::Behaviour {
    KES_COMPONENT(UnderwaterView, engine::Behaviour)
public:
    // The colour of the water around the eye, and how thick it is: at this density the water takes
    // half of what is 4 m away, nearly all of what is 20 m away.
    glm::vec3 murk{0.07f, 0.22f, 0.28f};
    float density = 0.17f;
    // The surface as seen from below, drawn only while the eye is under it (from above every face
    // of it would be culled, but the vertices would still cost their shading).
    engine::Ref<engine::MeshRenderer> underside;

    void LateUpdate() override;
    void OnDisable() override;
    bool under() const { return under_; }

private:
    struct Look {
        bool fog = false;
        glm::vec3 fogColor{0.0f};
        engine::FogMode fogMode = engine::FogMode::Linear;
        float fogDensity = 0.0f, fogStart = 0.0f, fogEnd = 0.0f;
        glm::vec3 skyTop{0.0f}, skyHorizon{0.0f}, skyGround{0.0f};
        bool operator==(const Look&) const = default;
    };
    static Look Current();
    static void Apply(const Look& look);
    void Surface();

    Look above_, water_;
    bool under_ = false;
};

} // namespace content

// PropLod: shows each area of the merged props (trees, shrubs, logs, rocks) in its near or its far
// detail by how far the camera is from it, so the props far away cost a third of the triangles.
// How far the near detail reaches follows the quality level.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/graphics/MeshRenderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace content {

class PropLod final : public engine::Behaviour {
    KES_COMPONENT(PropLod, engine::Behaviour)
public:
    struct Area {
        glm::vec2 center{0.0f}; // in the world, over the ground
        float half = 0.0f;      // half the side of the square area
        engine::Ref<engine::MeshRenderer> nearDetail, farDetail;
    };
    std::vector<Area> areas;
    // Metres from the camera to an area's nearest point within which it shows its near detail,
    // per quality level (Low, Medium, High).
    std::vector<float> nearReachByQuality{40.0f, 60.0f, 100.0f};

    void LateUpdate() override;
    // Areas showing their near detail after the last update.
    int nearShown() const { return near_; }

private:
    int near_ = 0;
};

} // namespace content

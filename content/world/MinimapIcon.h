// MinimapIcon: marks its object on the world's minimap: a coloured square where the map camera sees
// it, held at the map's edge on the side it lies while the object is off the map, so the map always
// points the way to it (the portals carry one).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class Camera;
}

namespace content {

class MinimapIcon final : public engine::Behaviour {
    KES_COMPONENT(MinimapIcon, engine::Behaviour)
public:
    glm::vec4 color{1.0f};
    float size = 14.0f;
    // The minimap's frame (its picture fills it) and the camera that draws the picture, by name.
    std::string mapFrame = "MiniMap";
    std::string mapCamera = "MinimapCamera";

    void LateUpdate() override;
    void OnDestroy() override;

    // The marker on the map, once the map has been found (null before).
    engine::RectTransform* marker() const { return marker_.get(); }
    // Where the marker sits on a frame of `frameSize` for a point seen at viewport (vx, vy): the
    // frame's centre is (0, 0); points off the map are held at the edge toward them.
    static glm::vec2 MarkerPosition(glm::vec2 viewport, glm::vec2 frameSize, float markerSize);

private:
    engine::Ref<engine::RectTransform> frame_;
    engine::Ref<engine::RectTransform> marker_;
    engine::Ref<engine::Camera> camera_;
};

} // namespace content

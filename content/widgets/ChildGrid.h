// ChildGrid: lays out the active children of its object in rows of equal cells, left to right
// and top to bottom, each frame (the mission buttons are created and removed at run time).
#pragma once

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace content::widgets {

class ChildGrid final : public engine::Behaviour {
    KES_COMPONENT(ChildGrid, engine::Behaviour)
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{10.0f, 10.0f};
    int columns = 5;

    void LateUpdate() override;
    // Places the children now.
    void Arrange();
};

} // namespace content::widgets

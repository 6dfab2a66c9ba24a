// CanvasScaler: sets how many pixels a canvas unit is, so layouts made for one resolution fit any.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace engine {

class CanvasScaler final : public Behaviour {
    KES_COMPONENT(CanvasScaler, Behaviour)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 follows the width ratio, 1 the height ratio, in between a blend of the two.
    float matchWidthOrHeight = 0.0f;
    // Used by ConstantPixelSize.
    float constantScaleFactor = 1.0f;

    // Pixels per canvas unit at the current screen size.
    float scaleFactor() const;
};

} // namespace engine

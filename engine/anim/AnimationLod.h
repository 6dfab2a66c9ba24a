// AnimationLod: how often a model's pose is worked out, by how far it is from the viewpoint and
// whether it is in view. Near models are posed every frame; farther ones every 2nd, 4th or 8th
// frame, and models out of view beyond the near range every 8th. The animation's clock, state
// machine and events still run every frame: only the bones wait, and nothing the game decides
// reads them. Each model takes its turn on a frame of its own, so the work spreads evenly.
// Without a viewpoint (no camera in the scene) every model is posed every frame.
#pragma once

#include "engine/core/GameObject.h"

#include <cstdint>

namespace engine {

class AnimationLod {
public:
    static constexpr float kNear = 40.0f;   // posed every frame within this distance
    static constexpr float kMiddle = 80.0f; // every 2nd frame up to here, every 4th up to kFar
    static constexpr float kFar = 160.0f;   // every 8th beyond
    static constexpr float kBodyRadius = 3.0f;

    // Frames between two poses of a model at `distance`, in view or not.
    static int Period(float distance, bool inView);
    // Whether `model` is posed on this frame.
    static bool PoseThisFrame(const GameObject& model);
};

} // namespace engine

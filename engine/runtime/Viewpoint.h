// Viewpoint: where the scene is seen from this frame (the main camera's place, looking direction
// and half the wider of its view angles). Work that only matters to what the player sees, such as
// how often a far animal's pose is worked out, reads it; the camera module installs the source.
// Without a source, or without a camera, nothing looks at the scene and there is no viewpoint.
#pragma once

#include "engine/core/Transform.h"

#include <cstdint>
#include <optional>

namespace engine {

struct Viewpoint {
    Vector3 position{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    // Cosine of half the view's wider angle (horizontal or vertical); 1 for an orthographic view.
    float cosHalfAngle = 1.0f;

    using Source = std::optional<Viewpoint> (*)();
    static void SetSource(Source source);
    // This frame's viewpoint, asked of the source once per frame.
    static std::optional<Viewpoint> Current();
    // Drops the last frame's answer: the engine calls it as each frame begins.
    static void Forget();
    // Whether a sphere at `centre` of `radius` lies inside the view's cone.
    bool Sees(const Vector3& centre, float radius) const;
};

} // namespace engine

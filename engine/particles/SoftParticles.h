// SoftParticles: the fade of a particle where it meets the scene's surfaces (the ground, an
// animal's body), so a flame standing in the grass melts into it instead of ending on a hard line.
// The particle pass reads the scene's depth under each fragment and keeps the share Fade() gives;
// the same math runs in its shader (kGlsl), written once here so the two cannot drift apart.
#pragma once

#include <algorithm>

namespace engine {

struct SoftParticles {
    // Metres in front of a surface over which a particle fades in from nothing.
    static constexpr float kRange = 0.5f;

    // The distance along the view of a depth-buffer value in [0, 1], for a perspective projection
    // from `nearPlane` to `farPlane`.
    static float LinearDepth(float windowDepth, float nearPlane, float farPlane) {
        const float ndc = windowDepth * 2.0f - 1.0f;
        return 2.0f * nearPlane * farPlane / (farPlane + nearPlane - ndc * (farPlane - nearPlane));
    }
    // The share of a fragment kept: none where it touches or lies behind the surface behind it,
    // all of it once it is `range` metres in front, smooth between.
    static float Fade(float surfaceDistance, float particleDistance, float range) {
        const float x = std::clamp((surfaceDistance - particleDistance) / std::max(range, 1e-4f), 0.0f, 1.0f);
        return x * x * (3.0f - 2.0f * x);
    }

    static constexpr const char* kGlsl = R"(
float SoftLinearDepth(float windowDepth, float nearPlane, float farPlane) {
    float ndc = windowDepth * 2.0 - 1.0;
    return 2.0 * nearPlane * farPlane / (farPlane + nearPlane - ndc * (farPlane - nearPlane));
}
float SoftFade(float surfaceDistance, float particleDistance, float range) {
    float x = clamp((surfaceDistance - particleDistance) / max(range, 1e-4), 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}
)";
};

} // namespace engine

/*
 * Puts the world's look back to its defaults and inverts the fog curves, from a wanted cover to
 * the distance that gives it. The one-argument form passes the settings now in force to the
 * general one.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// The header's initializers hold the same values, so a changed default has to be written in both
// places.
void RenderSettings::Reset() {
    skyTopColor = {0.32f, 0.55f, 0.86f};
    skyHorizonColor = {0.78f, 0.86f, 0.92f};
    skyGroundColor = {0.36f, 0.38f, 0.34f};
    ambientSkyColor = {0.50f, 0.56f, 0.66f};
    ambientGroundColor = {0.30f, 0.27f, 0.22f};
    ambientIntensity = 1.0f;
    fog = true;
    fogColor = {0.74f, 0.82f, 0.88f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.006f;
    fogStartDistance = 40.0f;
    fogEndDistance = 300.0f;
}

float RenderSettings::FogHidingDistance(FogMode mode, float density, float start, float end, float share) {
    constexpr float kNever = std::numeric_limits<float>::infinity();
    if (!(share > 0.0f)) return 0.0f;
    if (share >= 1.0f) return kNever; // the exponential fogs only approach full cover
    switch (mode) {
    case FogMode::Linear:
        return end > start ? start + share * (end - start) : std::max(start, 0.0f);
    case FogMode::Exponential:
        return density > 0.0f ? -std::log(1.0f - share) / density : kNever;
    case FogMode::ExponentialSquared:
        // The squared fog solved for distance: density 0.006 and a share of 0.95 give sqrt(2.996)
        // / 0.006, about 288.
        return density > 0.0f ? std::sqrt(-std::log(1.0f - share)) / density : kNever;
    }
    return kNever;
}

float RenderSettings::FogHidingDistance(float share) {
    if (!fog) return std::numeric_limits<float>::infinity();
    return FogHidingDistance(fogMode, fogDensity, fogStartDistance, fogEndDistance, share);
}

} // namespace engine

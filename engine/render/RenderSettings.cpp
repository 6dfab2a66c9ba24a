/*
 * Puts the sky, ambient and fog settings back to the same values as the initialisers in the
 * header, so a changed default has to be edited in both places.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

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

} // namespace engine

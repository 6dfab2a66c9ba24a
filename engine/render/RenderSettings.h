// RenderSettings: the look of the world around the objects: sky gradient, ambient light and fog.
// Each scene sets what it needs while it is built; the renderer puts the defaults back when a
// scene unloads.
#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    // Sky, from straight up through the horizon to the ground below it.
    static inline glm::vec3 skyTopColor{0.32f, 0.55f, 0.86f};
    static inline glm::vec3 skyHorizonColor{0.78f, 0.86f, 0.92f};
    static inline glm::vec3 skyGroundColor{0.36f, 0.38f, 0.34f};
    // Hemisphere ambient light: from above and from below.
    static inline glm::vec3 ambientSkyColor{0.50f, 0.56f, 0.66f};
    static inline glm::vec3 ambientGroundColor{0.30f, 0.27f, 0.22f};
    static inline float ambientIntensity = 1.0f;

    static inline bool fog = true;
    static inline glm::vec3 fogColor{0.74f, 0.82f, 0.88f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.006f;
    static inline float fogStartDistance = 40.0f;
    static inline float fogEndDistance = 300.0f;

    static void Reset();

    // The distance from the eye beyond which the fog covers at least `share` (0..1) of a surface's
    // colour: what is farther is hidden in it. Infinity when such fog never gets that thick.
    static float FogHidingDistance(FogMode mode, float density, float start, float end, float share);
    // The same for the fog in force now (infinity with the fog off).
    static float FogHidingDistance(float share);
};

} // namespace engine

// QualitySettings: the three graphics quality levels (shadows, draw distance, anti-aliasing) and
// the one in use. The settings screen picks the level; the renderer reads it every frame.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    bool shadows = false;
    // Texels per side of the shadow map, and how far from the camera shadows reach.
    int shadowResolution = 0;
    float shadowDistance = 0.0f;
    // Objects further than this from the camera are not drawn (they fade into the fog first).
    float drawDistance = 0.0f;
    // Samples per pixel (0: off).
    int antiAliasing = 0;
};

class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // An index outside the levels is clamped to the nearest one, with a warning.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const QualityLevel& current();
};

} // namespace engine

// QualitySettings: the three graphics quality levels (shadows, draw distance, anti-aliasing) and
// the one in use. The settings screen picks the level; the renderer reads it every frame.
#pragma once

#include <cstdint>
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
    // Whether to keep the samples on a software rasterizer (llvmpipe), where they cost the most.
    bool antiAliasingOnSoftware = false;
    // A post-process pass that softens stair-stepped edges where no samples are taken, up to a
    // scene image of this many pixels (0: any size). The pass reads every pixel five times; above
    // the bound (a 1080p window at Medium) it would cost a third of the frame on a software
    // rasterizer, while the stairs there are small.
    bool edgeSmoothing = false;
    int edgeSmoothingMaxPixels = 0;
    // The 3D scene's resolution as a share of the window's (the UI is always drawn at full
    // resolution): where "auto" starts, the lowest it may go, and the frame time it aims for.
    float renderScale = 1.0f;
    float minRenderScale = 1.0f;
    float frameTimeTarget = 1.0f / 60.0f;
    // Particles fade where they meet the scene's surfaces instead of cutting a hard line (a copy
    // of the depth under them each frame).
    bool softParticles = false;

    // Whether the edge smoothing pass runs on a scene image of this size.
    bool SmoothsEdges(int sceneWidth, int sceneHeight) const {
        return edgeSmoothing && (edgeSmoothingMaxPixels == 0 ||
                                 int64_t(sceneWidth) * sceneHeight <= int64_t(edgeSmoothingMaxPixels));
    }
};

class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // An index outside the levels is clamped to the nearest one, with a warning.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const QualityLevel& current();

    // The player's resolution scale for the 3D scene: 0 is "auto" (dynamic resolution within the
    // level's bounds), otherwise a fixed share from 0.5 to 1.
    static float renderScaleSetting();
    static void SetRenderScaleSetting(float scale);
    static constexpr float kMinRenderScale = 0.5f;

    // Set by the renderer from the GL renderer string (llvmpipe, softpipe, swrast).
    static bool softwareRenderer();
    static void SetSoftwareRenderer(bool software);
    // The samples per pixel to draw with now (the level's, or none on a software rasterizer when
    // the level says so).
    static int effectiveAntiAliasing();
};

} // namespace engine

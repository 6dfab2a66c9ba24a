// Canvas: the root of a UI hierarchy drawn over the scene. Root canvases fill the screen and are
// drawn (and hit) in ascending sortingOrder; inside one, later siblings and children draw on top.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include "engine/core/Transform.h"

#include <functional>
#include <vector>

namespace engine {

// Overlay canvases fill the screen; a world-space canvas is a rectangle that stands at its object's
// place in the world (bars over characters), drawn facing the view at the size it has there.
enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Behaviour {
    KES_COMPONENT(Canvas, Behaviour)
public:
    int sortingOrder = 0;
    // A nested canvas that draws (and takes pointer hits) at its own sortingOrder among the root
    // canvases, over screens sorted below it, while its layout still scales with its root.
    bool overrideSorting = false;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // World space: world units per canvas unit (a 100-unit wide bar at 0.01 is 1 unit wide).
    float worldUnitsPerUnit = 0.01f;
    // World space: never wider on screen than this many pixels, however near the camera (0: no
    // limit), and not drawn at all nearer the camera than `minCameraDistance` world units.
    float maxScreenWidth = 0.0f;
    float minCameraDistance = 0.0f;

    // Where a world point shows on screen: pixels from the bottom left, pixels per world unit there
    // and its distance in front of the camera; false when it is out of view (behind the camera).
    // The camera module installs it.
    using WorldProjector =
        std::function<bool(const Vector3& world, glm::vec2& screen, float& pixelsPerUnit, float& depth)>;
    static void SetWorldProjector(WorldProjector projector);
    static const WorldProjector& worldProjector();

    // No Canvas above this one in the hierarchy.
    bool isRootCanvas() const;
    // Pixels per canvas unit, from a CanvasScaler on this object (1 without one). Nested canvases
    // use their root's.
    float scaleFactor() const;
    // The outermost canvas this one is nested in, or itself.
    Canvas* rootCanvas() const;

    // Drawn as a root: a root canvas, or a nested one that overrides its sorting.
    bool drawsAsRoot() const { return overrideSorting || isRootCanvas(); }
    // The canvas this one is drawn with: itself when it draws as a root, else the nearest one above
    // that does.
    const Canvas* drawRoot() const;

    // Enabled canvases that draw as roots, on active objects of the loaded scenes, bottom first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
};

} // namespace engine

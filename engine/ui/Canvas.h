// Canvas: the root of a UI hierarchy drawn over the scene. Root canvases fill the screen and are
// drawn (and hit) in ascending sortingOrder; inside one, later siblings and children draw on top.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas final : public Behaviour {
    KES_COMPONENT(Canvas, Behaviour)
public:
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;

    // No Canvas above this one in the hierarchy.
    bool isRootCanvas() const;
    // Pixels per canvas unit, from a CanvasScaler on this object (1 without one). Nested canvases
    // use their root's.
    float scaleFactor() const;
    // The outermost canvas this one is nested in, or itself.
    Canvas* rootCanvas() const;

    // Enabled root canvases on active objects of the loaded scenes, bottom first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Enabled graphics on active objects under this canvas, bottom first.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
};

} // namespace engine

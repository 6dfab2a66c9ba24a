/*
 * Works out which canvas governs another: the topmost one for scale, the nearest that draws as a
 * root for drawing. These lookups walk the parent chain on each call, so they follow objects that
 * are moved. One projector, shared by the whole program, is kept here too.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace engine {

namespace {
Canvas::WorldProjector& Projector() {
    static Canvas::WorldProjector projector;
    return projector;
}
} // namespace

void Canvas::SetWorldProjector(WorldProjector projector) {
    Projector() = std::move(projector);
}

const Canvas::WorldProjector& Canvas::worldProjector() {
    return Projector();
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    // Starts with the canvas on this object and replaces it on the way up, so the topmost wins,
    // even if disabled.
    Canvas* root = GetComponent<Canvas>();
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

// Read from the root's scaler alone, so nested canvases share one scale.
float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

// Unlike rootCanvas, this stops at the nearest match, starting with this object, and passes over
// disabled canvases.
const Canvas* Canvas::drawRoot() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && c->drawsAsRoot())
            return c;
    return rootCanvas();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->enabled() && c->drawsAsRoot()) roots.push_back(c);
    // Stable: canvases of equal order keep creation order, the later one on top.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

} // namespace engine

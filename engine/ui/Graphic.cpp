/*
 * Collects a canvas's graphics in painting order, the list EventSystem::RaycastAll walks backwards
 * to find what is on top.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

namespace {
// Pre-order, children in sibling order: the order a painter draws them.
void CollectGraphics(const GameObject& go, std::vector<Graphic*>& out) {
    for (Graphic* g : go.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    const Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        // Testing the child alone is enough, since InDrawOrder checked the canvas's ancestors and
        // the walk never enters an inactive object.
        if (!child->activeSelf()) continue;
        // Once disabled, such a canvas no longer splits off and its graphics are collected here.
        if (const Canvas* c = child->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting)
            continue;
        CollectGraphics(*child, out);
    }
}
} // namespace

std::vector<Graphic*> Graphic::InDrawOrder(const Canvas& canvas) {
    std::vector<Graphic*> out;
    if (canvas.gameObject()->activeInHierarchy()) CollectGraphics(*canvas.gameObject(), out);
    return out;
}

} // namespace engine

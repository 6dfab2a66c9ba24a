#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// A world-space canvas: its own rectangle, centred (at its pivot) where its object shows on screen,
// at the size it has at that distance. Out of view it has no size and draws nothing.
RectTransform::Placement WorldCanvasPlacement(const Canvas& canvas) {
    RectTransform::Placement p;
    const RectTransform* own = canvas.GetComponent<RectTransform>();
    const glm::vec2 size = own ? own->sizeDelta : glm::vec2(100.0f);
    const glm::vec2 pivot = own ? own->pivot : glm::vec2(0.5f);
    glm::vec2 screen(0.0f);
    float pixelsPerWorldUnit = 0.0f, depth = 0.0f;
    const auto& project = Canvas::worldProjector();
    const float scale = canvas.transform()->lossyScale().x;
    if (!project || !project(canvas.transform()->position(), screen, pixelsPerWorldUnit, depth) ||
        pixelsPerWorldUnit * canvas.worldUnitsPerUnit * scale <= 0.0f || depth < canvas.minCameraDistance) {
        p.local = Rect(0.0f, 0.0f, 0.0f, 0.0f);
        return p;
    }
    p.pixelsPerUnit = pixelsPerWorldUnit * canvas.worldUnitsPerUnit * scale;
    // Near the camera it stops growing at its largest size.
    if (canvas.maxScreenWidth > 0.0f && size.x * p.pixelsPerUnit > canvas.maxScreenWidth)
        p.pixelsPerUnit = canvas.maxScreenWidth / size.x;
    const glm::vec2 at = screen / p.pixelsPerUnit - pivot * size;
    p.local = Rect(at.x, at.y, size.x, size.y);
    return p;
}

RectTransform::Placement RootCanvasPlacement(const Canvas& canvas) {
    if (canvas.renderMode == RenderMode::WorldSpace) return WorldCanvasPlacement(canvas);
    RectTransform::Placement p;
    p.pixelsPerUnit = canvas.scaleFactor();
    p.local =
        Rect(0.0f, 0.0f, float(Screen::width()) / p.pixelsPerUnit, float(Screen::height()) / p.pixelsPerUnit);
    return p;
}

// The placement of the nearest ancestor that gives a reference rectangle: a root canvas fills the
// screen, any other ancestor with a RectTransform gives its own; with neither, the whole screen.
RectTransform::Placement ReferencePlacement(const Transform* parent) {
    for (const Transform* t = parent; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (const Canvas* canvas = go->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
            return RootCanvasPlacement(*canvas);
        if (const RectTransform* rt = go->GetComponent<RectTransform>()) return rt->Resolve();
    }
    RectTransform::Placement screen;
    screen.local = Rect(0.0f, 0.0f, float(Screen::width()), float(Screen::height()));
    return screen;
}

} // namespace

Rect RectTransform::Placement::ToScreen(const Rect& r) const {
    glm::vec2 lo = (scale * r.min() + offset) * pixelsPerUnit;
    glm::vec2 hi = (scale * r.max() + offset) * pixelsPerUnit;
    return Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                            std::max(lo.y, hi.y));
}

RectTransform::Placement RectTransform::Resolve() const {
    GameObject* go = gameObject();
    if (const Canvas* canvas = go->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return RootCanvasPlacement(*canvas);

    Placement p = ReferencePlacement(go->transform()->parent());
    const Rect& ref = p.local;
    glm::vec2 anchorLo = ref.min() + anchorMin * ref.size();
    glm::vec2 anchorHi = ref.min() + anchorMax * ref.size();
    glm::vec2 size = (anchorHi - anchorLo) + sizeDelta;
    glm::vec2 pivotAt = glm::mix(anchorLo, anchorHi, pivot) + anchoredPosition;
    glm::vec2 lo = pivotAt - pivot * size;
    p.local = Rect(lo.x, lo.y, size.x, size.y);

    // This object's scale around its pivot, composed after its ancestors'.
    glm::vec2 k(go->transform()->localScale());
    p.offset += p.scale * (1.0f - k) * pivotAt;
    p.scale *= k;
    return p;
}

Rect RectTransform::rect() const {
    Rect local = Resolve().local;
    return Rect(-pivot.x * local.width, -pivot.y * local.height, local.width, local.height);
}

Rect RectTransform::GetScreenRect() const {
    Placement p = Resolve();
    return p.ToScreen(p.local);
}

void RectTransform::SetAnchorsStretch() {
    SetRect({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, pivot);
}

void RectTransform::SetRect(glm::vec2 anchorMin_, glm::vec2 anchorMax_, glm::vec2 anchoredPosition_,
                            glm::vec2 sizeDelta_, glm::vec2 pivot_) {
    anchorMin = anchorMin_;
    anchorMax = anchorMax_;
    anchoredPosition = anchoredPosition_;
    sizeDelta = sizeDelta_;
    pivot = pivot_;
}

} // namespace engine

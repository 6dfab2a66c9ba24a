#include "engine/render/UiAudit.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

constexpr float kSlack = 0.5f; // pixels of rounding forgiven at every edge

// The widget a graphic belongs to: a Selectable on its object or the nearest ancestor with one.
Selectable* OwnerOf(const GameObject& go) {
    for (Transform* t = go.transform(); t; t = t->parent()) {
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > kSlack &&
           std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > kSlack;
}

bool Inside(const Rect& r, int w, int h) {
    return r.xMin() >= -kSlack && r.yMin() >= -kSlack && r.xMax() <= float(w) + kSlack &&
           r.yMax() <= float(h) + kSlack;
}

bool IsPrefixPath(const std::string& ancestor, const std::string& path) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
}

} // namespace

std::string UiAudit::Problem::Describe() const {
    if (kind == "outside") return path + " lies outside the window";
    if (kind == "overlap") return path + " overlaps " + other;
    if (kind == "covered") return path + " is under " + other;
    if (kind == "text cut") return "the text of " + path + " does not fit its box";
    return kind + ": " + path;
}

std::vector<UiAudit::Widget> UiAudit::Snapshot(const CoverCanvas& isCover) {
    struct Entry {
        Widget widget;
        const Selectable* selectable = nullptr;
    };
    std::vector<Entry> entries;
    std::unordered_map<const GameObject*, size_t> byObject;
    // Raycast targets from the top down, for the reach test; covers are left out, so a widget
    // under an ad still counts as taking input (and the ad is reported over it).
    struct Target {
        Rect rect;
        const GameObject* object;
        const Canvas* root;
    };
    std::unordered_map<const GameObject*, const Canvas*> rootOf;
    std::vector<Target> targets;

    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        // Labels standing in the world (signs, bars over animals) are part of the scene, not of
        // the screen's layout.
        if (canvas->drawRoot()->renderMode == RenderMode::WorldSpace) continue;
        const bool cover = isCover && isCover(*canvas);
        for (Graphic* g : Graphic::InDrawOrder(*canvas)) {
            RectTransform* rt = g->rectTransform();
            if (!rt) continue;
            GameObject* go = g->gameObject();
            RectTransform::Placement placement = rt->Resolve();
            const Rect rect = placement.ToScreen(placement.local);
            if (rect.width <= 0.0f || rect.height <= 0.0f) continue;
            if (g->raycastTarget && !cover) targets.push_back({rect, go, canvas});
            rootOf.try_emplace(go, canvas);
            if (g->drawColor().a <= 0.0f && !OwnerOf(*go)) continue;
            auto [it, fresh] = byObject.try_emplace(go, entries.size());
            if (fresh) {
                Entry e;
                e.widget.path = go->transform()->Path();
                e.widget.rect = rt->GetScreenRect();
                e.widget.onCover = cover;
                if (Selectable* s = OwnerOf(*go); s && s->gameObject() == go) {
                    e.selectable = s;
                    e.widget.interactive = s->IsInteractable() && !cover;
                }
                entries.push_back(e);
            }
            if (auto* text = dynamic_cast<Text*>(g);
                text && !text->text.empty() && text->drawColor().a > 0.0f) {
                Widget& w = entries[it->second].widget;
                const float px = float(text->fontSize) * placement.pixelsPerUnit * placement.scale.y;
                TextMeasure::Extent e = TextMeasure::Shared().Measure(
                    text->text, px, text->fontStyle == FontStyle::Bold, rect.width, rect.height);
                w.hasText = true;
                w.text = text->text;
                w.textFits = e.fits;
            }
        }
    }
    // A widget's own caption (a text child) is its text too.
    for (Entry& e : entries) {
        if (!e.selectable || e.widget.hasText) continue;
        for (const Entry& other : entries)
            if (other.widget.hasText && IsPrefixPath(e.widget.path, other.widget.path)) {
                e.widget.text = other.widget.text;
                e.widget.textFits = other.widget.textFits;
                break;
            }
    }
    // Takes input: usable, not beneath a modal layer, and not hidden at its centre by a panel.
    for (Entry& e : entries) {
        if (!e.widget.interactive || !ModalLayer::Reaches(e.selectable)) continue;
        const glm::vec2 centre = e.widget.rect.center();
        for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
            if (!t->rect.Contains(centre)) continue;
            // Hidden by a panel or a window above it does not take input; under another usable
            // widget of its own screen it still does, and the two are reported as overlapping.
            const Selectable* top = OwnerOf(*t->object);
            const bool sameScreen = t->root == rootOf[e.selectable->gameObject()];
            e.widget.takesInput = top == e.selectable || (top && top->IsInteractable() && sameScreen);
            break;
        }
    }
    std::vector<Widget> out;
    out.reserve(entries.size());
    for (Entry& e : entries)
        out.push_back(std::move(e.widget));
    return out;
}

std::vector<UiAudit::Problem> UiAudit::Check(const std::vector<Widget>& widgets,
                                             const std::vector<Cover>& covers, int w, int h) {
    std::vector<Problem> problems;
    std::vector<const Widget*> live;
    for (const Widget& widget : widgets)
        if (widget.takesInput) live.push_back(&widget);
    for (size_t i = 0; i < live.size(); ++i) {
        const Widget& a = *live[i];
        if (!Inside(a.rect, w, h)) problems.push_back({"outside", a.path, {}});
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Widget& b = *live[j];
            if (IsPrefixPath(a.path, b.path) || IsPrefixPath(b.path, a.path)) continue;
            if (Overlaps(a.rect, b.rect)) problems.push_back({"overlap", a.path, b.path});
        }
        for (const Cover& c : covers)
            if (Overlaps(a.rect, c.rect)) problems.push_back({"covered", a.path, c.name});
    }
    for (const Widget& widget : widgets)
        if (widget.hasText && (!widget.textFits || !Inside(widget.rect, w, h)))
            problems.push_back({"text cut", widget.path, {}});
    return problems;
}

} // namespace engine

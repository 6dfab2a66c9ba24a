/*
 * Keeps one shared list of the layers that are enabled and answers from it which layer is on top
 * and whether a widget can be reached. OnEnable appends a layer, OnDisable removes it, and both
 * tell the current UiSelection afterwards. Top() scans the list afresh on every call, so a changed
 * canvas order counts at once; Reaches and CapturingAbove combine its answer with Contains.
 */
#include "engine/ui/ModalLayer.h"

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSelection.h"

#include <algorithm>

namespace engine {

namespace {

// Layers up, in the order they opened.
std::vector<Ref<ModalLayer>>& openLayers() {
    static std::vector<Ref<ModalLayer>> list;
    return list;
}

int SortOrderOf(const ModalLayer& layer) {
    const Canvas* canvas = layer.GetComponentInParent<Canvas>();
    if (canvas) canvas = canvas->drawRoot();
    return canvas ? canvas->sortingOrder : 0;
}

} // namespace

ModalLayer* ModalLayer::Top() {
    ModalLayer* top = nullptr;
    int topOrder = 0;
    for (const Ref<ModalLayer>& r : openLayers()) {
        ModalLayer* layer = r.get();
        if (!layer || !layer->isActiveAndEnabled() || layer->isBeingDestroyed()) continue;
        const int order = SortOrderOf(*layer);
        // With >= a later entry wins a tie: for orders 0, 5, 5 the third layer is on top. Testing
        // !top first lets a lone layer with a negative order win too.
        if (!top || order >= topOrder) {
            top = layer;
            topOrder = order;
        }
    }
    return top;
}

bool ModalLayer::Reaches(const Component* widget) {
    const ModalLayer* top = Top();
    return !top || (widget && top->Contains(widget));
}

ModalLayer* ModalLayer::CapturingAbove(const Component* widget) {
    ModalLayer* top = Top();
    return top && top->capturesInput && !top->Contains(widget) ? top : nullptr;
}

bool ModalLayer::Contains(const Component* part) const {
    return part && part->transform()->IsChildOf(transform());
}

bool ModalLayer::AcceptsCancel() const {
    return ObjectRegistry::Resolve(cancelButton.handle()) && Time::frameCount() != openedFrame_;
}

void ModalLayer::OnEnable() {
    openedFrame_ = Time::frameCount();
    auto& list = openLayers();
    // Dropping its own entry first keeps a layer from being listed twice and moves it to the end,
    // as the latest opened.
    std::erase_if(list, [this](const Ref<ModalLayer>& r) { return !r || r.get() == this; });
    list.push_back(this);
    if (capturesInput && !capturing_) {
        Input::PushCapture();
        capturing_ = true;
    }
    // What was selected beneath stays untouchable; a keyboard or gamepad user starts on the layer.
    if (UiSelection* es = UiSelection::Current()) es->LayerOpened(*this);
}

void ModalLayer::OnDisable() {
    std::erase_if(openLayers(), [this](const Ref<ModalLayer>& r) { return !r || r.get() == this; });
    // Tests capturing_ rather than capturesInput, so each push gets one pop even if capturesInput
    // changes while the layer is up.
    if (capturing_) {
        Input::PopCapture();
        capturing_ = false;
    }
    if (UiSelection* es = UiSelection::Current()) es->LayerClosed(*this);
}

} // namespace engine

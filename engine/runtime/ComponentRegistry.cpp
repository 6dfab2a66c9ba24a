/*
 * Keeps one list of components per requested class. Of finds or creates the engine's registry,
 * Track fills a class's list on its first request, and ComponentAdded and ComponentRemoved keep
 * the lists current from then on. Inactive objects' components stay listed; Live filters them when
 * a list is read.
 */
#include "engine/runtime/ComponentRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace engine {

namespace {
ComponentRegistry* g_last = nullptr; // the one asked for last, so asking each frame is free
} // namespace

ComponentRegistry::~ComponentRegistry() {
    // A later engine could get the same address, and Of would then match it with a registry that
    // is gone.
    if (g_last == this) g_last = nullptr;
}

ComponentRegistry& ComponentRegistry::Of(Engine& engine) {
    if (g_last && g_last->engine_ == &engine) return *g_last;
    if (auto* r = engine.GetSubsystem<ComponentRegistry>()) return *(g_last = r);
    auto owned = std::make_unique<ComponentRegistry>();
    owned->engine_ = &engine;
    return *(g_last = static_cast<ComponentRegistry*>(engine.AddSubsystem(std::move(owned))));
}

// The returned reference holds only until a call adds another class, since growing lists_ may move
// its entries.
const std::vector<Component*>& ComponentRegistry::Track(const ComponentType& type) {
    for (List& l : lists_)
        if (l.type == &type) return l.items;
    List list{&type, {}};
    // What exists already, in the order the scenes keep it; from now on attach order.
    if (engine_) {
        engine_->ForEachLoadedObject([&](GameObject& go) {
            for (auto& c : go.components())
                if (c->componentType().Is(type)) list.items.push_back(c.get());
            return true;
        });
    }
    lists_.push_back(std::move(list));
    return lists_.back().items;
}

bool ComponentRegistry::Live(const Component& c) {
    const GameObject* go = c.gameObject();
    return go && go->activeInHierarchy() && !go->isBeingDestroyed();
}

void ComponentRegistry::ComponentAdded(Component* component) {
    // Is also matches base classes, so one component can join several lists.
    for (List& l : lists_)
        if (component->componentType().Is(*l.type)) l.items.push_back(component);
}

void ComponentRegistry::ComponentRemoved(Component* component) {
    for (List& l : lists_) {
        if (!component->componentType().Is(*l.type)) continue;
        auto it = std::find(l.items.begin(), l.items.end(), component);
        // Erasing shifts the rest down, which keeps attach order.
        if (it != l.items.end()) l.items.erase(it);
    }
}

} // namespace engine

// ComponentRegistry: the components of the classes someone asked for, kept as they are attached
// and destroyed, so code that looks at all of them every frame (the autoplay bot's targets) does
// not walk every object of the loaded scenes as FindObjectsOfType does.
#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Subsystem.h"

#include <memory>
#include <vector>

namespace engine {

class Engine;

class ComponentRegistry final : public Subsystem {
public:
    // The registry of `engine`, added to its subsystems on first use.
    static ComponentRegistry& Of(Engine& engine);
    ComponentRegistry() = default;
    ~ComponentRegistry() override;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Every T on an object active in the hierarchy and not being destroyed: what
    // FindObjectsOfType<T>() finds, in the order the components were attached. The first call for
    // a class looks through the loaded scenes once; later calls only read the kept list.
    template <class T> std::vector<T*> Active() {
        static_assert(detail::DeclaresComponentType<T>(), "the registry keeps classes with a component type");
        std::vector<T*> out;
        for (Component* c : Track(T::kesComponentType))
            if (Live(*c)) out.push_back(static_cast<T*>(c));
        return out;
    }

    void ComponentAdded(Component* component) override;
    void ComponentRemoved(Component* component) override;

private:
    struct List {
        const ComponentType* type;
        std::vector<Component*> items;
    };
    const std::vector<Component*>& Track(const ComponentType& type);
    static bool Live(const Component& c);

    Engine* engine_ = nullptr;
    std::vector<List> lists_;
};

} // namespace engine

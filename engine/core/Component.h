// Component: a piece of behaviour or data attached to a GameObject.
#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class MethodTable;

// The type of a component class, one per class that declares it (KES_COMPONENT or
// KES_COMPONENT_TYPE), linked to the type of its nearest declared base. GetComponent and the other
// lookups by type compare these instead of asking the C++ runtime (a dynamic_cast per component
// visited), which the frame's hot paths could not afford.
struct ComponentType {
    const char* name;
    const ComponentType* base; // null for Component itself
    int depth;                 // Component 0, Behaviour 1, ...
    // True when this type is `other` or derives from it.
    bool Is(const ComponentType& other) const {
        const ComponentType* t = this;
        while (t->depth > other.depth)
            t = t->base;
        return t == &other;
    }
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    void SendMessage(const std::string& method, const std::any& arg = {}) const;

    // Deep copy used by Instantiate; every concrete component implements it (see KES_COMPONENT).
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // Message table of the class; components without callable methods share an empty one.
    virtual const MethodTable& Methods() const;
    static const MethodTable& StaticMethods();
    static void RegisterMethods(MethodTable&) {}
    static const char* StaticTypeName() { return "Component"; }
    const char* GetTypeName() const override { return "Component"; }
    using KesSelf = Component;
    static constexpr ComponentType kesComponentType{"Component", nullptr, 0};
    // The type of the most derived class that declares one; the object's own class when it does.
    virtual const ComponentType& DeclaredComponentType() const { return kesComponentType; }
    // The same, looked up once per component (the lookups by type call it for every component).
    const ComponentType& componentType() const {
        if (!type_) type_ = &DeclaredComponentType();
        return *type_;
    }
    // The per-frame methods the class overrides, one bit each (see FramePhaseBit); decided per class
    // at compile time, so the engine never calls a phase a behaviour does not have.
    virtual uint8_t FramePhases() const { return 0; }
    // This component as a Behaviour, or null; cheaper than a dynamic_cast on the lifecycle paths
    // that visit every component of an object.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    bool isBeingDestroyed() const { return destroyQueued_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Instantiator;
    GameObject* gameObject_ = nullptr;
    mutable const ComponentType* type_ = nullptr; // see componentType(); not copied by a clone
    bool destroyQueued_ = false;
};

// Bits of Component::FramePhases, in the order the frame runs the phases.
enum FramePhaseBit : uint8_t {
    kFixedUpdatePhase = 1,
    kUpdatePhase = 2,
    kLateUpdatePhase = 4,
    kOnGUIPhase = 8,
};

namespace detail {
// True unless `Member` names Behaviour's own no-argument method, i.e. unless no class between
// Behaviour and the one asked about declares it. A name that cannot be taken (private or
// overloaded in a subclass) counts as declared: calling an empty base method is harmless,
// skipping an override is not.
template <class Member> constexpr bool DeclaresPhase() {
    return !std::is_same_v<Member, void (Behaviour::*)()>;
}

// Whether T declares its own component type (rather than inheriting its base's).
template <class T> constexpr bool DeclaresComponentType() {
    if constexpr (requires { typename T::KesSelf; })
        return std::is_same_v<typename T::KesSelf, T>;
    else
        return false;
}
} // namespace detail

// `component` as a T, or null: by component type where T declares one, else (an interface such as
// a damage receiver, or a class without a declared type) by dynamic_cast.
template <class T> T* ComponentCast(Component* component) {
    using U = std::remove_cv_t<T>;
    if (!component) return nullptr;
    if constexpr (detail::DeclaresComponentType<U>()) {
        return component->componentType().Is(U::kesComponentType) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}
template <class T> const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

} // namespace engine

// Declares the clone, the type name and the message table of a component class.
// `Base` is the direct base class. A class that registers callable methods defines
//     static void RegisterMethods(engine::MethodTable& table);
#define KES_COMPONENT(Class, Base)                                                                           \
    KES_COMPONENT_NOCLONE(Class, Base)                                                                       \
public:                                                                                                      \
    std::unique_ptr<::engine::Component> CloneComponent() const override {                                   \
        return std::make_unique<Class>(*this);                                                               \
    }                                                                                                        \
                                                                                                             \
private:

// A component whose clone is not a plain copy declares everything but CloneComponent.
#define KES_COMPONENT_NOCLONE(Class, Base)                                                                   \
    KES_COMPONENT_TYPE(Class, Base)                                                                          \
public:                                                                                                      \
    using Super = Base;                                                                                      \
    static const char* StaticTypeName() {                                                                    \
        return #Class;                                                                                       \
    }                                                                                                        \
    const char* GetTypeName() const override {                                                               \
        return #Class;                                                                                       \
    }                                                                                                        \
    static const ::engine::MethodTable& StaticMethods() {                                                    \
        static const ::engine::MethodTable table = ::engine::MethodTable::Build<Class, Base>();              \
        return table;                                                                                        \
    }                                                                                                        \
    const ::engine::MethodTable& Methods() const override {                                                  \
        return StaticMethods();                                                                              \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    /* A member template, so names are looked up with the class's own access. */                             \
    template <class Self> static constexpr uint8_t kesFramePhases() {                                        \
        if constexpr (!std::is_base_of_v<::engine::Behaviour, Self>) {                                       \
            return 0;                                                                                        \
        } else {                                                                                             \
            uint8_t p = 0;                                                                                   \
            KES_DETAIL_PHASE(Self, FixedUpdate, ::engine::kFixedUpdatePhase)                                 \
            KES_DETAIL_PHASE(Self, Update, ::engine::kUpdatePhase)                                           \
            KES_DETAIL_PHASE(Self, LateUpdate, ::engine::kLateUpdatePhase)                                   \
            KES_DETAIL_PHASE(Self, OnGUI, ::engine::kOnGUIPhase)                                             \
            return p;                                                                                        \
        }                                                                                                    \
    }                                                                                                        \
                                                                                                             \
public:                                                                                                      \
    uint8_t FramePhases() const override {                                                                   \
        static constexpr uint8_t phases = kesFramePhases<Class>();                                           \
        return phases;                                                                                       \
    }                                                                                                        \
                                                                                                             \
private:

// Declares only the component type of a class: for abstract bases (colliders, graphics) that the
// lookups by type should find without a dynamic_cast. KES_COMPONENT includes it.
#define KES_COMPONENT_TYPE(Class, Base)                                                                      \
public:                                                                                                      \
    using KesSelf = Class;                                                                                   \
    static constexpr ::engine::ComponentType kesComponentType{#Class, &Base::kesComponentType,               \
                                                              Base::kesComponentType.depth + 1};             \
    const ::engine::ComponentType& DeclaredComponentType() const override {                                  \
        static_assert(std::is_base_of_v<Base, Class>, "KES_COMPONENT names a class that is not a base");     \
        return kesComponentType;                                                                             \
    }                                                                                                        \
                                                                                                             \
private:

// One bit of a class's frame phases; see detail::DeclaresPhase.
#define KES_DETAIL_PHASE(Self, Method, Bit)                                                                  \
    if constexpr (requires { &Self::Method; }) {                                                             \
        if (::engine::detail::DeclaresPhase<decltype(&Self::Method)>()) p |= Bit;                            \
    } else {                                                                                                 \
        p |= Bit;                                                                                            \
    }

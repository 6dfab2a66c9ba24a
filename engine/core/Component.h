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
} // namespace detail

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

// One bit of a class's frame phases; see detail::DeclaresPhase.
#define KES_DETAIL_PHASE(Self, Method, Bit)                                                                  \
    if constexpr (requires { &Self::Method; }) {                                                             \
        if (::engine::detail::DeclaresPhase<decltype(&Self::Method)>()) p |= Bit;                            \
    } else {                                                                                                 \
        p |= Bit;                                                                                            \
    }

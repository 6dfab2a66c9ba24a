// ObjectHost: what objects need from the runtime that runs them. Core calls it when a component
// is attached, an object is activated or moved, or a behaviour starts a routine or an invoke; the
// scene runtime implements it, so core never depends on the frame loop.
#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Scene;

class ObjectHost {
public:
    // The running host, or null (objects made without a runtime run no lifecycle).
    static ObjectHost* current();
    // Asserts that a host runs; behaviours that schedule work need one.
    static ObjectHost& Required();

    // The scene that new objects go into.
    virtual Scene& creationScene() = 0;
    virtual void ComponentAttached(Component* component) = 0;
    virtual void ActivationChanged(GameObject* object, bool nowActive) = 0;
    virtual void BehaviourEnabledChanged(Behaviour* behaviour) = 0;
    virtual void MoveToScene(GameObject* root, Scene& scene) = 0;
    // Visits the objects of the loaded scenes in search order; `visit` returns false to stop.
    virtual void ForEachLoadedObject(const std::function<bool(GameObject&)>& visit) = 0;

    virtual Coroutine StartRoutine(Behaviour* owner, Routine routine) = 0;
    virtual void StopRoutine(uint64_t id) = 0;
    virtual void StopRoutines(const Behaviour* owner) = 0;

    // Calls `method` of `owner` after `delaySeconds` of scaled time, then every `periodSeconds`
    // when that is above 0.
    virtual void AddInvoke(Behaviour* owner, const std::string& method, float delaySeconds,
                           float periodSeconds) = 0;
    // Null `method`: every invoke of the owner.
    virtual void CancelInvokes(const Behaviour* owner, const std::string* method) = 0;
    virtual bool IsInvoking(const Behaviour* owner, const std::string* method) const = 0;

protected:
    ObjectHost();
    virtual ~ObjectHost();
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;
};

} // namespace engine

// Behaviour: a component with an enabled flag, the engine's lifecycle calls, routines and invokes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Routine.h"

#include <any>
#include <string>

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    static const char* StaticTypeName() { return "Behaviour"; }
    const char* GetTypeName() const override { return "Behaviour"; }
    KES_COMPONENT_TYPE(Behaviour, Component)

public:
    Behaviour* AsBehaviour() final { return this; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle, in the engine's documented order. Classes override what they need.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine calls a per-frame method only on classes that declare it (see FramePhases).
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Routines run until they finish or this behaviour's object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    // Starts a routine registered in the class's method table.
    Coroutine StartCoroutine(const std::string& method, const std::any& arg = {});
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Timed calls of methods registered by name; they fire while the object is inactive and
    // end when this behaviour is destroyed.
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float periodSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    bool started() const { return started_; }

private:
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not yet
    // The engine's bookkeeping: whether the behaviour sits in the frame phase lists (started,
    // enabled, on an active object, not yet removed), the phases its class declares, and where
    // it sits in each list so leaving one costs O(1).
    bool runnable_ = false;
    bool retired_ = false;
    uint8_t phases_ = 0;
    static constexpr uint32_t kNoSlot = ~uint32_t(0);
    static constexpr uint32_t kJoiningSlot = uint32_t(1) << 31;
    uint32_t listIndex_ = kNoSlot;
    uint32_t phaseSlot_[4] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};
    uint64_t order_ = 0; // when attached: the order of the frame calls
};

} // namespace engine

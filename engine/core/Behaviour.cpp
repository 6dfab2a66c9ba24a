/*
 * Holds the enabled flag and passes routines and timed invokes on to the ObjectHost, which keeps
 * them under this behaviour's pointer. Changing the flag works without a current host, while the
 * scheduling calls ask for one through `Required`. Misuse, such as an unknown routine name or a
 * period of zero, is logged and the call does nothing more.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHost.h"
#include "engine/platform/Debug.h"

namespace engine {

// Only the enabled flag is copied. The lifecycle flags, list slots and order keep their defaults,
// so a copy does not count as awoken or started.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already set when the host hears of it, and the early return above means it hears
    // only of real changes.
    if (ObjectHost* host = ObjectHost::current()) host->BehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning(fmt::format("Routine of {} on {} not started: the object is inactive",
                                      GetTypeName(), gameObject() ? gameObject()->name : "?"));
        // An empty handle, which StopCoroutine ignores.
        return {};
    }
    return ObjectHost::Required().StartRoutine(this, std::move(routine));
}

Coroutine Behaviour::StartCoroutine(const std::string& method, const std::any& arg) {
    const MethodTable::Thunk* thunk = Methods().Find(method);
    if (!thunk) {
        Debug::LogError(fmt::format("StartCoroutine: {} has no routine named \"{}\"", GetTypeName(), method));
        return {};
    }
    (*thunk)(*this, arg);
    return {};
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (routine) ObjectHost::Required().StopRoutine(routine.id);
}

void Behaviour::StopAllCoroutines() {
    ObjectHost::Required().StopRoutines(this);
}

void Behaviour::Invoke(const std::string& method, float delaySeconds) {
    // A period of 0 marks a single call, which is why InvokeRepeating refuses periods of 0 or
    // less.
    ObjectHost::Required().AddInvoke(this, method, delaySeconds, 0.0f);
}

void Behaviour::InvokeRepeating(const std::string& method, float delaySeconds, float periodSeconds) {
    if (periodSeconds <= 0.0f) {
        Debug::LogError(
            fmt::format("InvokeRepeating {}.{}: the period must be above 0", GetTypeName(), method));
        return;
    }
    ObjectHost::Required().AddInvoke(this, method, delaySeconds, periodSeconds);
}

void Behaviour::CancelInvoke() {
    // A null name stands for every method of this behaviour; the overload below passes the address
    // of one name instead. IsInvoking follows the same convention.
    ObjectHost::Required().CancelInvokes(this, nullptr);
}

void Behaviour::CancelInvoke(const std::string& method) {
    ObjectHost::Required().CancelInvokes(this, &method);
}

bool Behaviour::IsInvoking() const {
    return ObjectHost::Required().IsInvoking(this, nullptr);
}

bool Behaviour::IsInvoking(const std::string& method) const {
    return ObjectHost::Required().IsInvoking(this, &method);
}

void StartRoutineByMessage(Component& self, Routine routine) {
    // A component that is not a Behaviour cannot run routines, so the routine is dropped without a
    // message.
    if (auto* b = ComponentCast<Behaviour>(&self)) b->StartCoroutine(std::move(routine));
}

void ReportMessageArgumentMismatch(const Component& self, const std::string& method) {
    Debug::LogError(
        fmt::format("{}.{}: the message argument has the wrong type", self.GetTypeName(), method));
}

} // namespace engine

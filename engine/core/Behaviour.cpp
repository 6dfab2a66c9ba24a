#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/InvokeScheduler.h"
#include "engine/runtime/RoutineScheduler.h"

namespace engine {

Behaviour::Behaviour(const Behaviour& other)
    : Component(other), enabled_(other.enabled_), skip_(other.skip_) {}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine* e = Engine::currentOrNull()) e->BehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning(fmt::format("Routine of {} on {} not started: the object is inactive",
                                      GetTypeName(), gameObject() ? gameObject()->name : "?"));
        return {};
    }
    return Engine::current().routines().Start(this, std::move(routine));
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
    if (routine) Engine::current().routines().Stop(routine.id);
}

void Behaviour::StopAllCoroutines() {
    Engine::current().routines().StopAll(this);
}

namespace {
// Scaled time from the engine's double clock; the float one loses precision late in a game.
double ScaledNow() {
    const Engine::TimeState& t = Engine::current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
} // namespace

void Behaviour::Invoke(const std::string& method, float delaySeconds) {
    Engine::current().invokes().Add(this, method, ScaledNow() + delaySeconds, 0.0f);
}

void Behaviour::InvokeRepeating(const std::string& method, float delaySeconds, float periodSeconds) {
    if (periodSeconds <= 0.0f) {
        Debug::LogError(
            fmt::format("InvokeRepeating {}.{}: the period must be above 0", GetTypeName(), method));
        return;
    }
    Engine::current().invokes().Add(this, method, ScaledNow() + delaySeconds, periodSeconds);
}

void Behaviour::CancelInvoke() {
    Engine::current().invokes().Cancel(this);
}

void Behaviour::CancelInvoke(const std::string& method) {
    Engine::current().invokes().Cancel(this, method);
}

bool Behaviour::IsInvoking() const {
    return Engine::current().invokes().IsInvoking(this);
}

bool Behaviour::IsInvoking(const std::string& method) const {
    return Engine::current().invokes().IsInvoking(this, method);
}

void StartRoutineByMessage(Component& self, Routine routine) {
    if (auto* b = dynamic_cast<Behaviour*>(&self)) b->StartCoroutine(std::move(routine));
}

void ReportMessageArgumentMismatch(const Component& self, const std::string& method) {
    Debug::LogError(
        fmt::format("{}.{}: the message argument has the wrong type", self.GetTypeName(), method));
}

} // namespace engine

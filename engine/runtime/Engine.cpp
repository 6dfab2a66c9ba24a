/*
 * Sets the runtime up and tears it down, times frames from a clock, and passes the routine and
 * invoke calls of behaviours on to their schedulers. The constructor publishes this engine and its
 * parts through static pointers and the destructor clears them, so current() is usable only
 * between the two and engines must not overlap.
 */
#include "engine/runtime/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/InvokeScheduler.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/Viewpoint.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {
Engine* g_current = nullptr;

} // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    assert(!g_current && "only one Engine may exist at a time");
    g_current = this;
    SceneHost::SetCurrent(this);
    TimeState::current_ = &time_;
    MainThread::BindToCurrentThread();
    MainThread::Clear();
    Viewpoint::Forget();
    clock_ = std::make_unique<SteadyClock>();
    time_.fixedDeltaTime = options_.fixedDeltaTime;
    time_.maximumDeltaTime = options_.maximumDeltaTime;
    active_ = std::make_unique<Scene>("Untitled", -1, Scene::Kind::Normal);
    active_->loaded_ = true;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent);
    persistent_->loaded_ = true;
    templates_ = std::make_unique<Scene>("Templates", -1, Scene::Kind::Templates);
    routines_ = std::make_unique<RoutineScheduler>();
    RoutineScheduler::current_ = routines_.get();
    invokes_ = std::make_unique<InvokeScheduler>();
    // Both schedulers point at a member declared before them, so the profile outlives them.
    routines_->profile = &profile_;
    invokes_->profile = &profile_;
}

Engine::~Engine() {
    // The operation is shared with whoever requested it, so its own destructor may run much later;
    // the worker has to end here, before the scenes go.
    if (pendingAsync_) {
        pendingAsync_->progress_.cancelled_ = true;
        if (pendingAsync_->worker_.joinable()) pendingAsync_->worker_.join();
    }
    // Scenes are unloaded and destroyed objects flushed while the schedulers and subsystems still
    // exist.
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    UnloadScene(*templates_);
    FlushDestroyed();
    // Cleared before the reset so that the static pointer never refers to a freed scheduler.
    RoutineScheduler::current_ = nullptr;
    routines_.reset();
    invokes_.reset();
    subsystems_.clear();
    // Work handed over for this engine's objects is not for the next one.
    MainThread::Clear();
    TimeState::current_ = nullptr;
    SceneHost::SetCurrent(nullptr);
    g_current = nullptr;
}

Engine& Engine::current() {
    assert(g_current && "no Engine is running");
    return *g_current;
}

Engine* Engine::currentOrNull() {
    return g_current;
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
    // A new clock may count from another origin, so the old reading is forgotten and the next
    // frame gets a delta of 0.
    lastClock_ = -1.0;
}

void Engine::Frame() {
    double now = clock_->Now();
    // A negative lastClock_ means no reading yet, so clocks must not return negative times.
    // Readings of 10.0 and then 10.016 give deltas of 0 and 0.016.
    double dt = lastClock_ < 0 ? 0.0 : now - lastClock_;
    lastClock_ = now;
    Tick(dt);
}

// The engine takes ownership; the returned pointer survives growth of the vector, which moves only
// the unique_ptrs.
Subsystem* Engine::AddSubsystem(std::unique_ptr<Subsystem> subsystem) {
    subsystems_.push_back(std::move(subsystem));
    return subsystems_.back().get();
}

// ---------------------------------------------------------------- routines and invokes

Coroutine Engine::StartRoutine(Behaviour* owner, Routine routine) {
    return routines_->Start(owner, std::move(routine));
}

void Engine::StopRoutine(uint64_t id) {
    routines_->Stop(id);
}

void Engine::StopRoutines(const Behaviour* owner) {
    routines_->StopAll(owner);
}

// The scheduler gets an absolute due time: a delay of 0.5 requested at 12.0 is due at 12.5. Inside
// a fixed step the base is fixedTime.
void Engine::AddInvoke(Behaviour* owner, const std::string& method, float delaySeconds, float periodSeconds) {
    // Scaled time from the engine's double clock; the float one loses precision late in a game.
    const double now = time_.inFixedStep ? time_.fixedTime : time_.time;
    invokes_->Add(owner, method, now + delaySeconds, periodSeconds);
}

// A null method cancels all of the owner's invokes; IsInvoking treats null the same way.
void Engine::CancelInvokes(const Behaviour* owner, const std::string* method) {
    if (method)
        invokes_->Cancel(owner, *method);
    else
        invokes_->Cancel(owner);
}

bool Engine::IsInvoking(const Behaviour* owner, const std::string* method) const {
    return method ? invokes_->IsInvoking(owner, *method) : invokes_->IsInvoking(owner);
}

} // namespace engine

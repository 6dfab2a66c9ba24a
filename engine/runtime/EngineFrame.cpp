// The frame loop: time, fixed steps, the per-frame phases of the behaviours, the subsystems.
#include "engine/runtime/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Guarded.h"
#include "engine/runtime/InvokeScheduler.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Engine::Tick(double unscaledDelta) {
    TimeState& t = time_;
    if (pendingAsync_ && pendingAsync_->work_) {
        pendingAsync_->worker_ = std::thread(std::move(pendingAsync_->work_));
        pendingAsync_->work_ = nullptr;
        pendingAsync_->worker_.join();
    }

    // Real time keeps counting through long frames; only the frame's own deltas are clamped.
    t.realtime += std::max(0.0, unscaledDelta);
    unscaledDelta = std::clamp(unscaledDelta, 0.0, double(options_.maximumDeltaTime));
    ++t.frameCount;
    t.unscaledDeltaTime = float(unscaledDelta);
    t.deltaTime = float(unscaledDelta * t.timeScale);
    t.unscaledTime += unscaledDelta;
    t.time += t.deltaTime;

    ForEachSubsystem([&](Subsystem& s) { s.FrameBegin(); });
    RunStarts();
    MainThread::RunPending(t.unscaledTime);

    // Fixed steps: as many as the accumulated scaled time allows, capped so a long frame cannot
    // spiral into ever more catch-up work.
    t.fixedAccumulator += t.deltaTime;
    const float fixedDt = t.fixedDeltaTime;
    const int maxSteps = std::max(1, int(std::ceil(options_.maximumDeltaTime / fixedDt)));
    int steps = 0;
    while (t.fixedAccumulator + 1e-9 >= fixedDt && steps < maxSteps) {
        t.inFixedStep = true;
        t.fixedTime += fixedDt;
        ForEachBehaviour(kPhaseFixedUpdate, [](Behaviour* b) { b->FixedUpdate(); });
        ForEachSubsystem([&](Subsystem& s) { s.FixedStep(fixedDt); });
        t.inFixedStep = false;
        t.fixedAccumulator -= fixedDt;
        ++steps;
    }
    if (steps == maxSteps && t.fixedAccumulator > fixedDt) t.fixedAccumulator = 0.0;
    RunStarts();

    ForEachBehaviour(kPhaseUpdate, [](Behaviour* b) { b->Update(); });
    routines_->ResumeFrame(t.frameCount, t.time, t.realtime);
    invokes_->Run(t.time);
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].at <= t.time + TimeState::slack) {
            if (Object* o = ObjectRegistry::Resolve(timedDestroys_[i].object)) QueueDestroy(o, 0.0f);
            timedDestroys_.erase(timedDestroys_.begin() + long(i));
        } else {
            ++i;
        }
    }
    ForEachBehaviour(kPhaseLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    RunOnGUI();
    ForEachSubsystem([&](Subsystem& s) { s.Render(); });
    routines_->ResumeEndOfFrame();
    ForEachSubsystem([&](Subsystem& s) { s.FrameEnd(); });
    FlushDestroyed();
    PerformPendingLoad();
}

// Each phase walks its own list; a behaviour whose class does not override the phase's method
// drops out of that list after its first call, so idle phases cost nothing.
template <class F> void Engine::ForEachBehaviour(int phase, F&& call) {
    const uint8_t skipBit = uint8_t(1u << phase);
    std::vector<Behaviour*>& list = phaseLists_[phase];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b) continue;
        if (!(b->skip_ & skipBit)) {
            if (!b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
            Guarded(b, "frame call", [&] { call(b); });
            if (!(b->skip_ & skipBit)) continue;
        }
        list[i] = nullptr;
        b->phaseSlot_[phase] = Behaviour::kNoSlot;
        behavioursDirty_ = true;
    }
}

void Engine::RunOnGUI() {
    ForEachSubsystem([&](Subsystem& s) { s.GuiBegin(); });
    ForEachBehaviour(kPhaseOnGUI, [](Behaviour* b) { b->OnGUI(); });
}

void Engine::RunStarts() {
    std::vector<Handle> queue;
    queue.swap(startQueue_);
    for (Handle h : queue) {
        auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(h));
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || !b->enabled_ || !b->gameObject_->activeInHierarchy_) continue;
        b->started_ = true;
        Guarded(b, "Start", [&] { b->Start(); });
    }
}

void Engine::Quit() {
    if (quit_) return;
    quit_ = true;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->awoken_ || !b->gameObject_->activeInHierarchy_) continue;
        Guarded(b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
}

} // namespace engine

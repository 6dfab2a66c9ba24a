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
#include "engine/runtime/Viewpoint.h"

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

    const bool profiling = profile_.enabled();
    auto mark = [&](FrameProfile::Phase phase) {
        if (profiling) [[unlikely]]
            profile_.Mark(phase);
    };
    if (profiling) profile_.BeginFrame(t.frameCount);
    Viewpoint::Forget();
    ForEachSubsystem([&](Subsystem& s) { s.FrameBegin(); });
    mark(FrameProfile::kBegin);
    RunStarts();
    MainThread::RunPending(t.unscaledTime);
    mark(FrameProfile::kStarts);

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
    mark(FrameProfile::kFixed);
    RunStarts();
    mark(FrameProfile::kStarts);

    ForEachBehaviour(kPhaseUpdate, [](Behaviour* b) { b->Update(); });
    mark(FrameProfile::kUpdate);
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
    mark(FrameProfile::kRoutines);
    ForEachBehaviour(kPhaseLateUpdate, [](Behaviour* b) { b->LateUpdate(); });
    mark(FrameProfile::kLateUpdate);
    RunOnGUI();
    mark(FrameProfile::kGui);
    ForEachSubsystem([&](Subsystem& s) { s.Render(); });
    mark(FrameProfile::kRender);
    routines_->ResumeEndOfFrame();
    ForEachSubsystem([&](Subsystem& s) { s.FrameEnd(); });
    mark(FrameProfile::kEndOfFrame);
    FlushDestroyed();
    mark(FrameProfile::kDestroy);
    PerformPendingLoad();
    if (profiling) {
        profile_.Mark(FrameProfile::kLoad);
        profile_.EndFrame();
    }
}

// Each phase walks its own list, which holds only the runnable behaviours whose class declares
// the phase's method, in attach order; the pass reads the list's data and size once. Changes made
// during a pass:
//   - a behaviour that stops being runnable (disabled, its object deactivated or destroyed) leaves
//     a hole and is skipped if its turn has not come yet;
//   - one that becomes runnable again is merged in at once and called in this pass if its place in
//     attach order is still ahead, else from the next pass;
//   - behaviours created during the pass are not started yet, so they are not in any list: Start
//     runs between passes (RunStarts), and the first call follows it.
template <class F> void Engine::ForEachBehaviour(int phase, F&& call) {
    PhaseList& list = phases_[phase];
    if (!list.joining.empty() || (list.holes > 0 && list.holes * 8 >= list.items.size()))
        MergePhase(phase, size_t(-1));
    Behaviour* const* data = list.items.data();
    size_t n = list.items.size();
    size_t i = 0;
    while (i < n) {
        Behaviour* b = data[i];
        if (b) {
            if (profile_.enabled()) [[unlikely]] {
                static constexpr const char* kNames[kPhaseCount] = {"FixedUpdate", "Update", "LateUpdate",
                                                                    "OnGUI"};
                ProfiledCall timed(profile_, b->GetTypeName(), kNames[phase]);
                Guarded(b, "frame call", [&] { call(b); });
            } else {
                Guarded(b, "frame call", [&] { call(b); });
            }
            if (!list.joining.empty()) [[unlikely]] {
                i = MergePhase(phase, i);
                data = list.items.data();
                n = list.items.size();
                continue;
            }
        }
        ++i;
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
        UpdateRunnable(b);
        ProfiledCall timed(profile_, b->GetTypeName(), "Start");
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

/*
 * Runs coroutines on behalf of behaviours: starts them, resumes them when their wait is over and
 * frees them once they end. An awaiter writes what it waits for into the coroutine's promise;
 * ResumeFrame and ResumeEndOfFrame read that WaitState and call Resume, which also wakes a routine
 * waiting for the one that ended. An ended entry is first marked stopped, then Finish destroys its
 * coroutine and Sweep erases it. passDepth_ and runningStack_ tell Start and the stopping methods
 * when a loop or a running coroutine may still be using entries, so that they put off the sweep.
 */
#include "engine/runtime/RoutineScheduler.h"

#include "engine/runtime/FrameProfile.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/TimeState.h"

#include <algorithm>
#include <cassert>

namespace engine {

// A coroutine handle does not free its frame, so routines still waiting are destroyed by hand.
RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->coroutine) e->coroutine.destroy();
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner->handle();
    entry->ownerType = owner->GetTypeName();
    entry->coroutine = routine.Release();
    // The entry lives on the heap, so this pointer stays good when entries_ grows during Resume.
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    byOwner_.Add(raw->owner, raw);
    // The routine runs up to its first wait right here, before Start returns.
    Resume(*raw);
    // Read before the sweep, which frees the entry if the routine has already finished.
    uint64_t id = raw->id;
    if (passDepth_ == 0 && runningStack_.empty()) Sweep();
    return Coroutine{id};
}

uint64_t RoutineScheduler::StartChildOfRunning(Routine child) {
    assert(!runningStack_.empty() && "co_await on a routine outside a running routine");
    // The child gets the owner of the routine awaiting it, so StopAll on that owner reaches both.
    Behaviour* live = static_cast<Behaviour*>(ObjectRegistry::Resolve(runningStack_.back()->owner));
    if (!live) return 0;
    return Start(live, std::move(child)).id;
}

bool RoutineScheduler::Resume(Entry& entry) {
    // Resuming a finished coroutine is undefined behaviour, hence the done() test.
    if (entry.stopped || !entry.coroutine || entry.coroutine.done()) return false;
    // A routine started while its behaviour was being destroyed must not outlive it.
    if (!ObjectRegistry::Resolve(entry.owner)) {
        entry.stopped = true;
        return false;
    }
    entry.running = true;
    // A stack, because a coroutine that starts or awaits another runs it inside its own resume;
    // back() is the innermost.
    runningStack_.push_back(&entry);
    if (profile && profile->enabled()) [[unlikely]] {
        ProfiledCall timed(*profile, entry.ownerType, "routine");
        entry.coroutine.resume();
    } else {
        entry.coroutine.resume();
    }
    runningStack_.pop_back();
    entry.running = false;
    auto& promise = entry.coroutine.promise();
    // A stored exception can only be read by throwing it again. It ends this routine alone, not
    // the pass.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Debug::LogError(fmt::format("Routine of {} failed: {}", entry.ownerType, ex.what()));
        } catch (...) {
            Debug::LogError("Routine failed with an unknown exception");
        }
        promise.error = nullptr;
        entry.stopped = true;
    }
    if (entry.coroutine.done()) entry.stopped = true;
    // Also reached when the routine stopped itself while running, so its awaiter is not left
    // waiting.
    if (entry.stopped) ResumeAwaiterOf(entry.id);
    return true;
}

void RoutineScheduler::ResumeAwaiterOf(uint64_t childId) {
    // The routine that awaits this one goes on at once, as after a plain call, not a frame later.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        // A parent whose child finished without waiting is still running, inside await_suspend. It
        // is skipped here and goes on by itself when await_suspend returns false.
        if (e.stopped || e.running || !e.coroutine) continue;
        const WaitState& w = e.coroutine.promise().wait;
        if (w.kind == WaitKind::Routine && w.childId == childId) {
            Resume(e);
            return;
        }
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    // Destroying a coroutine that is not suspended is undefined behaviour. A running one keeps its
    // handle, so Sweep leaves its entry for a later sweep.
    if (entry.coroutine && !entry.running) {
        entry.coroutine.destroy();
        entry.coroutine = {};
    }
}

void RoutineScheduler::Sweep() {
    for (auto& e : entries_)
        if (e->stopped) Finish(*e);
    auto gone = [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->coroutine; };
    // The index goes first: it holds raw pointers to entries that the erase below frees.
    for (auto& e : entries_)
        if (gone(e)) byOwner_.Remove(e->owner, e.get());
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), gone), entries_.end());
    stoppedKept_ = 0;
}

void RoutineScheduler::SweepSoon() {
    if (passDepth_ != 0 || !runningStack_.empty()) return; // the pass sweeps when it ends
    // Sweeping reads the whole list, so it waits until the calls counted since the last sweep
    // exceed half the entries: with 10 entries, the sixth call sweeps (6 * 2 > 10).
    if (++stoppedKept_ * 2 > entries_.size()) Sweep();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

void RoutineScheduler::Stop(uint64_t id) {
    // A routine and the child it awaits (and that child's child) are one routine to the caller.
    bool any = false;
    // Follows the chain by id: if A awaits B and B awaits C, stopping A marks all three. It ends
    // at a running routine, whose WaitState may be out of date.
    for (Entry* e = FindEntry(id); e && !e->stopped; e = FindEntry(id)) {
        e->stopped = any = true;
        if (e->running || !e->coroutine) break;
        const WaitState& w = e->coroutine.promise().wait;
        if (w.kind != WaitKind::Routine) break;
        id = w.childId;
    }
    if (any && passDepth_ == 0 && runningStack_.empty()) Sweep();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    const std::vector<Entry*>* owned = byOwner_.Find(owner->handle());
    if (!owned) return;
    // Outside a pass the coroutines end now, as a sweep would end them. An ending coroutine's
    // locals may start or stop routines: the loop reads a copy of the list, and counts as a pass
    // so that no sweep frees an entry it has yet to read.
    const bool outsidePass = passDepth_ == 0 && runningStack_.empty();
    const std::vector<Entry*> entries = *owned;
    bool any = false;
    ++passDepth_;
    for (Entry* e : entries) {
        if (e->stopped) continue;
        e->stopped = any = true;
        if (outsidePass) Finish(*e);
    }
    --passDepth_;
    if (any) SweepSoon();
}

// An id whose entry has been swept counts as not alive, just like a stopped one.
bool RoutineScheduler::IsAlive(uint64_t id) const {
    Entry* e = FindEntry(id);
    return e && !e->stopped;
}

size_t RoutineScheduler::CountOwnedBy(const Behaviour* owner) const {
    const std::vector<Entry*>* owned = byOwner_.Find(owner->handle());
    if (!owned) return 0;
    return size_t(std::count_if(owned->begin(), owned->end(), [](const Entry* e) { return !e->stopped; }));
}

size_t RoutineScheduler::size() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<Entry>& e) { return !e->stopped; }));
}

void RoutineScheduler::ResumeFrame(int64_t frame, double time, double realtime) {
    ++passDepth_;
    // Routines started during the pass are left out; Start has already run them up to their first
    // wait.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running || !e.coroutine) continue;
        const WaitState& w = e.coroutine.promise().wait;
        bool ready = false;
        switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            // A wait begun in frame 7 ends in frame 8 at the earliest, so a routine started
            // earlier in this frame does not go on twice in it.
            ready = frame > w.frame;
            break;
        case WaitKind::Seconds:
            // The frame test makes even Wait(0) last until a later frame.
            ready = frame > w.frame && time + TimeState::slack >= w.until;
            break;
        case WaitKind::Realtime:
            ready = frame > w.frame && realtime + TimeState::slack >= w.until;
            break;
        case WaitKind::Until:
            // The predicate is not asked in the frame the wait began; an empty one counts as true.
            ready = frame > w.frame && (!w.predicate || w.predicate());
            break;
        case WaitKind::Routine:
            // Resume normally wakes the parent at once. This catches a child ended in another way,
            // such as by Stop.
            ready = !IsAlive(w.childId);
            break;
        // Left to ResumeEndOfFrame.
        case WaitKind::EndOfFrame:
            break;
        }
        if (ready) Resume(e);
    }
    --passDepth_;
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++passDepth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running || !e.coroutine) continue;
        // A routine that awaits EndOfFrame again when the loop reaches it is not visited twice, so
        // it goes on in the next pass.
        if (e.coroutine.promise().wait.kind == WaitKind::EndOfFrame) Resume(e);
    }
    --passDepth_;
    Sweep();
}

// --- awaiters ---

bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> h) {
    WaitState& w = h.promise().wait;
    w = WaitState{};
    w.kind = WaitKind::Routine;
    w.frame = Time::frameCount();
    RoutineScheduler& routines = RoutineScheduler::Current();
    // The child runs up to its first wait inside this call. The parent is still on runningStack_,
    // so Start does not sweep meanwhile.
    w.childId = routines.StartChildOfRunning(std::move(child));
    // A child that finished without waiting lets the parent go on without suspending.
    return routines.IsAlive(w.childId);
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    WaitState& w = h.promise().wait;
    w = std::move(state);
    w.frame = Time::frameCount();
    // From the engine's double clocks: the float ones lose whole frames' worth of precision late in a game.
    const TimeState& t = TimeState::Current();
    // Turns the length in `until` into a deadline: Wait(0.5) awaited at time 12.0 gives 12.5.
    // Inside a fixed step it counts from the fixed clock.
    if (w.kind == WaitKind::Seconds) w.until += t.inFixedStep ? t.fixedTime : t.time;
    if (w.kind == WaitKind::Realtime) w.until += t.realtime;
}

namespace {
detail::WaitAwaiter Make(WaitKind kind, double value = 0.0, std::function<bool()> predicate = {}) {
    detail::WaitAwaiter a;
    a.state.kind = kind;
    // Only a length for the timed kinds; await_suspend adds the clock, so the wait counts from the
    // co_await and not from this call.
    a.state.until = value;
    a.state.predicate = std::move(predicate);
    return a;
}
} // namespace

detail::WaitAwaiter Wait(float seconds) {
    return Make(WaitKind::Seconds, seconds);
}
detail::WaitAwaiter WaitRealtime(float seconds) {
    return Make(WaitKind::Realtime, seconds);
}
detail::WaitAwaiter NextFrame() {
    return Make(WaitKind::NextFrame);
}
detail::WaitAwaiter EndOfFrame() {
    return Make(WaitKind::EndOfFrame);
}
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return Make(WaitKind::Until, 0.0, std::move(predicate));
}
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    // Turns the answer round, so ResumeFrame handles both predicate waits as one kind.
    return Make(WaitKind::Until, 0.0, [p = std::move(predicate)] { return !p(); });
}

} // namespace engine

// RoutineScheduler: owns the running routines of all behaviours and resumes them each frame.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/runtime/OwnerIndex.h"

#include <cassert>

#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class FrameProfile;

class RoutineScheduler {
public:
    // Times each resume when on (the engine's).
    FrameProfile* profile = nullptr;

    // The running engine's (a routine that awaits a child starts the child there).
    static RoutineScheduler& Current() {
        assert(current_ && "no Engine is running");
        return *current_;
    }

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait; it then belongs to `owner`.
    Coroutine Start(Behaviour* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Behaviour* owner);
    // Stops the routines of every owner `pick` accepts, in one pass over the routines.
    template <class Pick> void StopAllOwnedBy(Pick&& pick) {
        bool any = false;
        for (auto& e : entries_)
            if (!e->stopped && pick(e->owner)) e->stopped = any = true;
        if (any && passDepth_ == 0 && runningStack_.empty()) Sweep();
    }
    bool IsAlive(uint64_t id) const;
    size_t CountOwnedBy(const Behaviour* owner) const;
    size_t size() const;

    // After Update: routines waiting for a later frame, for time, or for a condition.
    void ResumeFrame(int64_t frame, double time, double realtime);
    // At the end of the frame: routines waiting for it.
    void ResumeEndOfFrame();

    // Starts `child` for the routine that is running now (used by `co_await child`).
    uint64_t StartChildOfRunning(Routine child);

private:
    struct Entry {
        uint64_t id = 0;
        // Matched by handle: a new behaviour at a destroyed one's address owns none of its routines.
        Handle owner;
        const char* ownerType = "?"; // for the failure log, readable after the owner is gone
        Routine::Handle coroutine;
        bool stopped = false;
        bool running = false;
    };
    bool Resume(Entry& entry);
    void ResumeAwaiterOf(uint64_t childId);
    void Finish(Entry& entry);
    void Sweep();
    // Outside a pass: ends the stopped routines' coroutines now, and drops their entries once
    // they are many (dropping is a pass over every entry, so it waits to pay for itself).
    void SweepSoon();
    Entry* FindEntry(uint64_t id) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    OwnerIndex<Entry> byOwner_;
    size_t stoppedKept_ = 0; // stopped entries whose coroutines have ended, not yet dropped
    std::vector<Entry*> runningStack_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;

    friend class Engine;
    static inline RoutineScheduler* current_ = nullptr;
};

} // namespace engine

// FaultInjection: switches for crash tests. Every durable step of a save passes a kill point, and
// the process kills itself with SIGKILL at the chosen one, before that step, as a crash would.
// Points are counted per thread role, so a number names the same step of its thread in every run
// (the threads' steps interleave differently from run to run):
//   KESTROVA_KILL_AT_COMMIT=N: the N-th commit point of the main thread (a store commit, a file
//     renamed into place, a cleared journal entry);
//   KESTROVA_KILL_AT_FLUSH=N: the N-th flush point of the background flush thread (a checkpoint,
//     a WAL sync, a file's temporary write, its sync, its rename, its folder's sync).
// A kill strikes wherever the other thread happens to be. Without the variables a point costs one
// counter increment.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class FaultInjection {
public:
    // A commit point; on a flush thread it counts as that thread's flush point.
    static void CommitPoint(std::string_view what);
    // A durable step that only the flush thread counts (the main thread passes no point here, so
    // its numbering stays as it is).
    static void FlushPoint(std::string_view what);
    // Points passed so far in this process: the main thread's commit points, the flush points.
    static int64_t passed();
    static int64_t flushesPassed();
    // For tests: kill at the `n`-th commit point from now (0 switches killing off).
    static void KillAt(int64_t n);
    // The calling thread's points are flush points from now on.
    static void CountThisThreadAsFlush();
};

} // namespace engine

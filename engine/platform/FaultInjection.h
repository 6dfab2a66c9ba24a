// FaultInjection: a switch for crash tests. Every durable step of a save (a store commit, a file
// renamed into place, a cleared journal entry) passes a commit point; with KESTROVA_KILL_AT_COMMIT=N
// in the environment the process kills itself with SIGKILL at the N-th point, before that step, as
// a power cut would. Without the variable a commit point costs one counter increment.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class FaultInjection {
public:
    // Counts one commit point; kills the process here when it is the chosen one.
    static void CommitPoint(std::string_view what);
    // Commit points passed so far in this process.
    static int64_t passed();
    // For tests: kill at the `n`-th point from now (0 switches killing off).
    static void KillAt(int64_t n);
    // The calling thread's commit points are not counted from now on: a background thread's steps
    // interleave with the main thread's differently from run to run, and a kill point's number
    // must name the same moment in every run. (A kill at the main thread's points still strikes
    // wherever the background thread is.)
    static void IgnoreThisThread();
};

} // namespace engine

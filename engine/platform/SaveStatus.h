// SaveStatus: whether the game's saves are reaching the disk. A failed write (read-only folder, full
// disk, locked store, file size limit) is logged once with its reason and stays reported until a
// write succeeds again, so the game can tell the player while it keeps running on what it has.
#pragma once

#include <string>

namespace engine {

// Main thread only, but for the two Background calls.
class SaveStatus {
public:
    // A save failed; `reason` says why. Logged as an error only on the first failure of a streak.
    static void Failed(const std::string& reason);
    // A save reached the disk: the failure streak, if any, ends (logged once).
    static void Succeeded();
    static bool ok();
    // The reason of the latest failure, empty while saves succeed.
    static const std::string& lastError();

    // From the thread that flushes saves to disk, which can fail on its own (a disk error): its
    // failure is reported on the main thread (at the next ok() or lastError()) until that thread
    // succeeds again, whatever the main thread's own writes do meanwhile.
    static void BackgroundFailed(const std::string& reason);
    static void BackgroundSucceeded();
    // For tests.
    static void Reset();
};

} // namespace engine

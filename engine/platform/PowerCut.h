// PowerCut: a test switch that cuts the power under the game's saves, in the manner of SQLite's
// crash tests. With KESTROVA_POWER_CUT_AT=N the N-th write or sync of a save (SQLite's, through the
// VFS of SlowSync, and the game's own: a saved file's write, its sync, its rename, its folder's
// sync) does not happen: what a disk would have lost is taken back from the files instead, and the
// process dies at once (SIGKILL). Every write not yet synced is dropped (odd N) or torn at sector
// granularity (even N: each 512-byte sector of it reached the disk or not), and a rename whose
// folder was not synced is undone (odd N) or kept or undone at random (even N). The next start runs
// on what is left. Points are counted over all threads, so a number names a different step from
// run to run. Without the variable every call below costs one test of a flag.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace engine {

class PowerCut {
public:
    static constexpr int kSector = 512;

    static bool armed();

    enum class Kind { Write, Truncate, Sync, Rename };

    // One durable step of a save, around the call that makes it: `path` is the file written,
    // truncated or synced (a folder for the sync of a folder), or the target of a rename;
    // `offset` and `size` the bytes written (the new size for a truncation). The power may go
    // at its start; the step's effect is recorded so a later cut can take it back.
    class Step {
    public:
        Step(Kind kind, std::string path, int64_t offset = 0, int64_t size = 0);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Kind kind_;
        std::string path_;
        std::unique_lock<std::mutex> lock_;
    };

    // The path of an open descriptor (for syncs of descriptors), empty when unknown.
    static std::string PathOf(int fd);
};

} // namespace engine

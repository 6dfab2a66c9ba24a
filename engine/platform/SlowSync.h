// SlowSync: a test switch that makes every sync to disk the game makes take longer, to show what a
// slow disk does to frame times. With KESTROVA_SLOW_SYNC_MS=N in the environment each sync waits N
// milliseconds more: the game's own fsyncs (saved files, their folder) and SQLite's (its database
// files are opened through a VFS that wraps the default one and delays xSync). The same VFS and
// Fsync carry the power-cut switch of PowerCut (KESTROVA_POWER_CUT_AT). Without the variables a
// sync is a plain fsync and SQLite uses its default VFS.
#pragma once

#include <cstdint>

struct sqlite3_vfs;

namespace engine {

class SlowSync {
public:
    // fsync(fd), then the delay. Returns fsync's result (errno set on failure).
    static int Fsync(int fd);
    // The added wait of every sync in milliseconds (0: none).
    static int delayMs();
    // Overrides the environment's delay (benchmarks and tests); databases opened afterwards follow.
    static void SetDelayMs(int ms);
    // The name of the VFS to open SQLite databases with: the delaying wrapper while a delay is set
    // (registered on first use), else null for SQLite's default.
    static const char* SqliteVfsName();

    // Syncs made so far, by every thread and by the calling thread (the game's and SQLite's).
    static int64_t count();
    static int64_t countOnThisThread();
    // Called by the VFS for each of SQLite's syncs: counts it and waits.
    static void Delay();
};

} // namespace engine

/*
 * Makes disk syncs slower on demand and counts them, both for the game's own fsync calls and for
 * those SQLite makes. SQLite is reached through a VFS that wraps the default one: opening a file
 * places the real file behind a small wrapper, whose method table forwards each call to it.
 * Writes, truncations and syncs are bracketed by a PowerCut step on the way. All the sync paths
 * end in Delay, which bumps a process-wide and a per-thread counter and then sleeps for the
 * current setting. The VFS is registered on first need, and connections have to be opened under
 * the name SqliteVfsName returns for their syncs to pass through here.
 */
#include "engine/platform/SlowSync.h"

#include "engine/platform/PowerCut.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace engine {

namespace {

// The whole text must be a positive decimal number, otherwise the delay is off: "25" gives 25,
// while "25ms" stops at the 'm' and gives 0, as do "-5" and a number too large for an int.
int FromEnvironment() {
    const char* text = std::getenv("KESTROVA_SLOW_SYNC_MS");
    if (!text || !*text) return 0;
    int ms = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), ms);
    return ec == std::errc() && *end == '\0' && ms > 0 ? ms : 0;
}

// The environment is read once, at the first call from any thread; after that only SetDelayMs
// changes the value.
std::atomic<int>& DelaySetting() {
    static std::atomic<int> delay{FromEnvironment()};
    return delay;
}

std::atomic<int64_t> gCount{0};
// One counter per thread, so it needs no atomic and lets a caller tell its own syncs from those of
// other threads.
thread_local int64_t tCount = 0;

// ---- The SQLite VFS: every call goes to the default VFS, xSync waits first. ----

constexpr const char* kVfsName = "kestrova-slow-sync";

// SQLite sees only `base`, which must stay the first member: the methods below cast the
// sqlite3_file pointer they are given back to a SlowFile.
struct SlowFile {
    sqlite3_file base;
    sqlite3_file* real; // lives right after this struct, in the same allocation
    const char* path;   // SQLite keeps the name until the file closes (null for temporary files)
};

// A temporary file gives an empty path, which makes a PowerCut step do nothing; a null pointer
// could not be turned into the std::string the step takes.
const char* PathOf(sqlite3_file* f) {
    const char* path = reinterpret_cast<SlowFile*>(f)->path;
    return path ? path : "";
}

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<SlowFile*>(f)->real;
}

int FileClose(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int FileRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    return Real(f)->pMethods->xRead(Real(f), buf, n, at);
}
int FileWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // The step must be built before the write, because it keeps the old content of the sectors
    // about to change: 4096 bytes at offset 8192 cover sectors 16 to 23. It lives until the real
    // call has returned.
    PowerCut::Step step(PowerCut::Kind::Write, PathOf(f), at, n);
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int FileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    PowerCut::Step step(PowerCut::Kind::Truncate, PathOf(f), size);
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int FileSync(sqlite3_file* f, int flags) {
    PowerCut::Step step(PowerCut::Kind::Sync, PathOf(f));
    const int rc = Real(f)->pMethods->xSync(Real(f), flags);
    // The wait follows the real sync and leaves its result alone. With the power cut armed, the
    // step still holds its lock here, so steps on other threads wait as well.
    SlowSync::Delay();
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int FileLock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int FileUnlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int FileCheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int FileSectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int FileDeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The shared-memory calls, which SQLite uses for the WAL index, are forwarded without a step or a
// delay.
int FileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int FileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void FileShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int FileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int FileFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int FileUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), at, p);
}

// One table per version of the wrapped file's methods, so SQLite never calls one it lacks.
sqlite3_io_methods MethodsOfVersion(int version) {
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = FileClose;
    m.xRead = FileRead;
    m.xWrite = FileWrite;
    m.xTruncate = FileTruncate;
    m.xSync = FileSync;
    m.xFileSize = FileSize;
    m.xLock = FileLock;
    m.xUnlock = FileUnlock;
    m.xCheckReservedLock = FileCheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = FileSectorSize;
    m.xDeviceCharacteristics = FileDeviceCharacteristics;
    // SQLite reads iVersion to learn which members exist: the shared-memory methods came with
    // version 2, xFetch and xUnfetch with version 3. Members above the version stay null.
    if (version >= 2) {
        m.xShmMap = FileShmMap;
        m.xShmLock = FileShmLock;
        m.xShmBarrier = FileShmBarrier;
        m.xShmUnmap = FileShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = FileFetch;
        m.xUnfetch = FileUnfetch;
    }
    return m;
}

const sqlite3_io_methods kMethods[] = {MethodsOfVersion(1), MethodsOfVersion(2), MethodsOfVersion(3)};

// Forwarded calls pass this inner VFS rather than the wrapper, since an implementation may rely on
// its own pAppData.
sqlite3_vfs* Inner(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int VfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    SlowFile* slow = reinterpret_cast<SlowFile*>(file);
    // The real file's storage starts right behind the wrapper; RegisterVfs asks for the room
    // through szOsFile.
    slow->real = reinterpret_cast<sqlite3_file*>(slow + 1);
    slow->path = name;
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so it stays null
    // unless the real file has methods of its own to forward to.
    slow->base.pMethods = nullptr;
    const int rc = Inner(vfs)->xOpen(Inner(vfs), name, slow->real, flags, outFlags);
    if (const sqlite3_io_methods* real = slow->real->pMethods) {
        // Clamped to the three tables there are: a version of 4 uses the third, at index 2, and a
        // version of 0 the first.
        const int version = real->iVersion < 1 ? 1 : real->iVersion > 3 ? 3 : real->iVersion;
        slow->base.pMethods = &kMethods[version - 1];
    }
    return rc;
}
int VfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    const int rc = Inner(vfs)->xDelete(Inner(vfs), name, syncDir);
    // Only a delete that also syncs the folder counts as a sync and is slowed.
    if (syncDir) SlowSync::Delay();
    return rc;
}
int VfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Inner(vfs)->xAccess(Inner(vfs), name, flags, out);
}
int VfsFullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return Inner(vfs)->xFullPathname(Inner(vfs), name, n, out);
}
void* VfsDlOpen(sqlite3_vfs* vfs, const char* name) {
    return Inner(vfs)->xDlOpen(Inner(vfs), name);
}
void VfsDlError(sqlite3_vfs* vfs, int n, char* out) {
    Inner(vfs)->xDlError(Inner(vfs), n, out);
}
void (*VfsDlSym(sqlite3_vfs* vfs, void* lib, const char* symbol))(void) {
    return Inner(vfs)->xDlSym(Inner(vfs), lib, symbol);
}
void VfsDlClose(sqlite3_vfs* vfs, void* lib) {
    Inner(vfs)->xDlClose(Inner(vfs), lib);
}
int VfsRandomness(sqlite3_vfs* vfs, int n, char* out) {
    return Inner(vfs)->xRandomness(Inner(vfs), n, out);
}
int VfsSleep(sqlite3_vfs* vfs, int us) {
    return Inner(vfs)->xSleep(Inner(vfs), us);
}
int VfsCurrentTime(sqlite3_vfs* vfs, double* out) {
    return Inner(vfs)->xCurrentTime(Inner(vfs), out);
}
int VfsGetLastError(sqlite3_vfs* vfs, int n, char* out) {
    return Inner(vfs)->xGetLastError ? Inner(vfs)->xGetLastError(Inner(vfs), n, out) : 0;
}
int VfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    sqlite3_vfs* inner = Inner(vfs);
    // The member may be read only from version 2 on; an older VFS offers just the time in days,
    // converted below to milliseconds: 2460000.5 days become 212544043200000.
    if (inner->iVersion >= 2 && inner->xCurrentTimeInt64) return inner->xCurrentTimeInt64(inner, out);
    double days = 0;
    const int rc = inner->xCurrentTime(inner, &days);
    *out = sqlite3_int64(days * 86400000.0);
    return rc;
}

bool RegisterVfs() {
    sqlite3_vfs* inner = sqlite3_vfs_find(nullptr);
    if (!inner) return false;
    // SQLite keeps the pointer it is given at registration, so the struct has to outlive every
    // connection, hence static.
    static sqlite3_vfs vfs{};
    vfs.iVersion = 2;
    // SQLite allocates this many bytes per open file: the wrapper plus whatever the default VFS
    // needs for its own.
    vfs.szOsFile = int(sizeof(SlowFile)) + inner->szOsFile;
    vfs.mxPathname = inner->mxPathname;
    vfs.zName = kVfsName;
    vfs.pAppData = inner;
    vfs.xOpen = VfsOpen;
    vfs.xDelete = VfsDelete;
    vfs.xAccess = VfsAccess;
    vfs.xFullPathname = VfsFullPathname;
    vfs.xDlOpen = VfsDlOpen;
    vfs.xDlError = VfsDlError;
    vfs.xDlSym = VfsDlSym;
    vfs.xDlClose = VfsDlClose;
    vfs.xRandomness = VfsRandomness;
    vfs.xSleep = VfsSleep;
    vfs.xCurrentTime = VfsCurrentTime;
    vfs.xGetLastError = VfsGetLastError;
    vfs.xCurrentTimeInt64 = VfsCurrentTimeInt64;
    // The 0 leaves the default VFS as it is, so only connections that ask for this one by name use
    // it.
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
}

} // namespace

int SlowSync::Fsync(int fd) {
    PowerCut::Step step(PowerCut::Kind::Sync, PowerCut::PathOf(fd));
    const int rc = ::fsync(fd);
    // Sleeping may overwrite errno, so the value fsync left is put back after the delay.
    const int saved = errno;
    Delay();
    errno = saved;
    return rc;
}

void SlowSync::Delay() {
    // Counted even when the delay is 0. Relaxed order is enough, as the counter guards no other
    // data.
    gCount.fetch_add(1, std::memory_order_relaxed);
    ++tCount;
    if (const int ms = delayMs(); ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int SlowSync::delayMs() {
    return DelaySetting().load(std::memory_order_relaxed);
}

void SlowSync::SetDelayMs(int ms) {
    // Zero and negative values both turn the delay off. A sync already asleep keeps its old delay;
    // the next one reads the new value.
    DelaySetting().store(ms > 0 ? ms : 0, std::memory_order_relaxed);
}

const char* SlowSync::SqliteVfsName() {
    // Null makes SQLite open with its default VFS. The choice is made per call, so a connection
    // opened while the delay was off is not slowed by a later SetDelayMs, nor do its syncs show up
    // in the counters.
    if (delayMs() <= 0 && !PowerCut::armed()) return nullptr;
    static std::once_flag once;
    static bool registered = false;
    // Registration is tried once, whichever thread comes first; if it fails, later calls keep
    // returning null.
    std::call_once(once, [] { registered = RegisterVfs(); });
    return registered ? kVfsName : nullptr;
}

int64_t SlowSync::count() {
    return gCount.load(std::memory_order_relaxed);
}

int64_t SlowSync::countOnThisThread() {
    return tCount;
}

} // namespace engine

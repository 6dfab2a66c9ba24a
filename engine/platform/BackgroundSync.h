// BackgroundSync: the thread that flushes the game's saves to disk, so that no frame waits for one.
//
// The main thread commits to the preference store with SQLite in WAL mode at synchronous=NORMAL: a
// commit is written to the WAL, not flushed, and that already survives a crash or kill of the
// process (the system holds the data). A file saved with the commit is in its save journal entry,
// part of that commit. This thread then makes each commit survive a power cut as well: it
// checkpoints the store (SQLite flushes the WAL, copies it into the database and flushes that),
// and only then writes each journalled file into place (AtomicFile: flushed before its rename,
// then its folder). A journal entry is no longer needed once its file is written; the main thread
// clears such entries with its next commit, and PlayerPrefs::Open writes again the files of the
// entries a crash left.
//
// What a power cut may cost: the operations of the moments before it that this thread had not yet
// flushed (normally the last few milliseconds; more while the disk is slow or failing). After it
// the store and the files show the state after some earlier operation, never half of one: a file
// replaces the old one only once the commit holding its bytes is on disk.
//
// The WAL is kept from rewinding to its start while the game runs, since the commit that rewinds
// it flushes the WAL header on the main thread: a read transaction of this thread's own stays open
// on the latest commit it flushed (SQLite rewinds only a WAL no reader uses). Once the WAL holds
// more than kRewindFrames pages (8 MB) the pin is let go, and the next commit pays that one flush.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Database;
class WalRecord;

class BackgroundSync {
public:
    static constexpr int kRewindFrames = 2000;

    // `rewindFrames`: the WAL's length (in pages) at which it is let rewind.
    explicit BackgroundSync(int rewindFrames = kRewindFrames) : rewindFrames_(rewindFrames) {}
    ~BackgroundSync(); // Stop()
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Opens the thread's own connections to the store `file` (in WAL mode) and starts the thread.
    // `record`, when given, is told after each flush how much of the log is in the database.
    bool Start(const std::filesystem::path& file, std::string* error, WalRecord* record = nullptr);
    bool running() const { return thread_.joinable(); }

    // The main thread's calls. A commit reached the store's WAL: flush it.
    void StoreCommitted();
    // A commit holds `bytes` for `path` in its journal entry `journalSeq`: write the file into place
    // once that commit is on disk. Files are written in the order they are given.
    void FileCommitted(std::filesystem::path path, std::string bytes, int64_t journalSeq);
    // Journal entries up to this one have their files written: they are no longer needed.
    int64_t writtenJournalSeq() const;
    // Waits until everything handed over so far is flushed and written (or has failed; a failed
    // file is tried again with the next commit).
    void Flush();
    // Flush(), then stops the thread and closes its connections. Nothing committed is lost: the
    // store's last connection, closed after this, flushes the rest, and the journal still holds a
    // file that could not be written.
    void Stop();

private:
    struct File {
        std::filesystem::path path;
        std::string bytes;
        int64_t journalSeq;
    };

    void Run();
    // Flushes the store's WAL into the database; false with `error` on failure.
    bool FlushStore(std::string& error);
    // One passive checkpoint: the WAL's pages and how many of them are copied into the database.
    bool Checkpoint(int& frames, int& copied, std::string& error);
    // Flushes the WAL file itself.
    bool SyncWal(std::string& error);
    // Writes the files in order (only the newest of each path); false with `error` at the first
    // that fails, which stays in `files` with those after it.
    bool WriteFiles(std::vector<File>& files, std::string& error);

    const int rewindFrames_;
    // Thread only.
    std::unique_ptr<Database> pin_;        // holds the read transaction that keeps the WAL from rewinding
    std::unique_ptr<Database> checkpoint_; // runs the checkpoints
    bool pinned_ = false;
    WalRecord* record_ = nullptr;
    int copied_ = 0;                // pages of the log copied into the database by the latest checkpoint
    uint64_t copiedGeneration_ = 0; // the log that checkpoint began on (WalRecord::Generation)
    bool storeFailed_ = false;      // the latest flush of the store failed: the next cycle tries again
    std::vector<File> retry_;       // files whose write failed, before any newer one

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // Guarded by mutex_.
    bool storeDirty_ = false;
    std::vector<File> files_;
    bool busy_ = false;
    bool stop_ = false;
    int64_t writtenJournalSeq_ = 0;
    std::thread thread_;
};

} // namespace engine

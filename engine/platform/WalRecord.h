// WalRecord: how much the preference store's write-ahead log should hold, kept beside it, so a
// start can tell when the log lost saves (deleted, cut short, damaged) instead of quietly going
// back to an earlier state. The main thread records the pages the log holds after each commit,
// the flush thread how many of them are already copied into the database (those are safe without
// the log). Neither is flushed to disk: after a power cut the record may be ahead of the log, and
// the start says so, which is true: those saves were lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class WalRecord {
public:
    static constexpr const char* kSuffix = ".wal-record";

    WalRecord() = default;
    ~WalRecord(); // Close(false)
    WalRecord(const WalRecord&) = delete;
    WalRecord& operator=(const WalRecord&) = delete;

    // Opens (or creates) the record of the store `store`.
    bool Open(const std::filesystem::path& store);
    // `remove`: the log is about to go with a clean close, so the record goes first.
    void Close(bool remove);

    // The main thread, after a commit: the log holds `frames` pages. (Safe beside Copied: each
    // writes its own line.)
    void Written(int frames);
    // The log's salts as one number (they change each time it starts anew), 0 when it has no
    // valid header. The flush thread reads it before each checkpoint.
    uint64_t Generation() const;
    // The flush thread, after a checkpoint begun when the log was `generation`: `copied` pages of
    // the log are in the database. Not recorded when the log has started anew since, because the
    // count may then be of the old log, and taking it for the new one would hide the new one's loss.
    void Copied(int copied, uint64_t generation);

    // At start, with whether the log was there (before SQLite opened the store) and SQLite's count
    // of the pages it found whole in it: what the log lost, or empty when nothing was lost or it
    // cannot be known (no record, a log started anew since).
    static std::string Lost(const std::filesystem::path& store, bool logExisted, int foundFrames);

private:
    // Writes one line (its thread's own slot): the tag, the log's salts, the pages; with
    // `generation` only while the log still has those salts.
    void Put(int64_t at, char tag, int frames, uint64_t generation = 0);

    std::filesystem::path store_;
    int fd_ = -1;
};

} // namespace engine

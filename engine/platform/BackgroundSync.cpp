#include "engine/platform/BackgroundSync.h"
#include "engine/platform/BrowserStorage.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Database.h"
#include "engine/platform/FaultInjection.h"
#include "engine/platform/SaveStatus.h"
#include "engine/platform/SlowSync.h"
#include "engine/platform/WalRecord.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

BackgroundSync::~BackgroundSync() {
    Stop();
}

bool BackgroundSync::Start(const std::filesystem::path& file, std::string* error, WalRecord* record) {
    Stop();
    record_ = record;
    std::string why;
    if (sqlite3_threadsafe() == 0) why = "this SQLite is built without threads";
    if (why.empty()) pin_ = Database::Open(file, &why);
    if (pin_) checkpoint_ = Database::Open(file, &why);
    if (!pin_ || !checkpoint_ || pin_->readOnly() || checkpoint_->readOnly()) {
        if (why.empty()) why = "the store is read only";
        pin_.reset();
        checkpoint_.reset();
        if (error) *error = why;
        return false;
    }
    // Neither connection writes, so neither checkpoints on its own.
    pin_->Exec("PRAGMA wal_autocheckpoint=0");
    checkpoint_->Exec("PRAGMA wal_autocheckpoint=0");
    pinned_ = false;
    storeFailed_ = false;
    retry_.clear();
    stop_ = false;
    storeDirty_ = false;
    files_.clear();
    busy_ = false;
    writtenJournalSeq_ = 0;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void BackgroundSync::StoreCommitted() {
    if (!running()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        storeDirty_ = true;
    }
    wake_.notify_one();
}

void BackgroundSync::FileCommitted(std::filesystem::path path, std::string bytes, int64_t journalSeq) {
    if (!running()) return; // the journal entry has it written at the next start
    {
        std::lock_guard<std::mutex> lock(mutex_);
        storeDirty_ = true;
        files_.push_back({std::move(path), std::move(bytes), journalSeq});
    }
    wake_.notify_one();
}

int64_t BackgroundSync::writtenJournalSeq() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writtenJournalSeq_;
}

void BackgroundSync::Flush() {
    if (!running()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !storeDirty_ && files_.empty() && !busy_; });
}

void BackgroundSync::Stop() {
    if (running()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join(); // the thread finishes what it was given before it ends
    }
    if (pin_ && pinned_) pin_->Exec("COMMIT");
    pinned_ = false;
    pin_.reset();
    checkpoint_.reset();
    retry_.clear();
}

bool BackgroundSync::Checkpoint(int& frames, int& copied, std::string& error) {
    frames = copied = 0;
    FaultInjection::FlushPoint("checkpoint the store");
    // Which log the count will be of (the game may start it anew during the checkpoint).
    const uint64_t generation = record_ ? record_->Generation() : 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(checkpoint_->raw(), "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    if (rc == SQLITE_OK) {
        copied_ = copied;
        copiedGeneration_ = generation;
        return true;
    }
    error = "cannot flush " + checkpoint_->path().string() + ": " + sqlite3_errmsg(checkpoint_->raw());
    return false;
}

bool BackgroundSync::FlushStore(std::string& error) {
    int frames = 0, copied = 0;
    if (pinned_) {
        // Copies what the pin allows (normally done already): then the WAL tells whether anything
        // was committed past the pin.
        if (!Checkpoint(frames, copied, error)) return false;
        if (frames <= copied) return true; // everything is on disk
        pin_->Exec("COMMIT");
        pinned_ = false;
    }
    // Pinned on the latest commit. The WAL holds pages no checkpoint has copied yet, so this read
    // transaction uses the WAL and keeps it from rewinding.
    pinned_ = pin_->Exec("BEGIN") && pin_->Exec("SELECT count(*) FROM sqlite_master");
    if (!pinned_) pin_->Exec("ROLLBACK");
    if (!Checkpoint(frames, copied, error)) return false;
    // A long WAL is let rewind: without the pin everything is copied, and the next commit starts
    // the WAL again from the top.
    if (pinned_ && frames > rewindFrames_) {
        pin_->Exec("COMMIT");
        pinned_ = false;
        if (!Checkpoint(frames, copied, error)) return false;
    }
    // Pages the checkpoint could not copy (committed meanwhile, or held back by a reader of
    // another process) are on disk only once the WAL itself is flushed.
    return copied >= frames || SyncWal(error);
}

bool BackgroundSync::SyncWal(std::string& error) {
    const std::string wal = checkpoint_->path().string() + "-wal";
    FaultInjection::FlushPoint("sync the WAL");
    const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && SlowSync::Fsync(fd) == 0;
    if (!ok) error = "cannot flush " + wal + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return ok;
}

bool BackgroundSync::WriteFiles(std::vector<File>& files, std::string& error) {
    // Only the newest bytes of a path matter; older ones are skipped (their entries are done too).
    std::map<std::filesystem::path, size_t> newest;
    for (size_t i = 0; i < files.size(); ++i)
        newest[files[i].path] = i;
    for (size_t i = 0; i < files.size(); ++i) {
        if (newest[files[i].path] != i) continue;
        std::error_code ec;
        std::filesystem::create_directories(files[i].path.parent_path(), ec);
        std::string why;
        if (ec) {
            why = "cannot create '" + files[i].path.parent_path().string() + "': " + ec.message();
        } else if (AtomicFile::Write(files[i].path, files[i].bytes, &why)) {
            continue;
        }
        error = why;
        // This one and every later one wait for the next try, so the order stays.
        files.erase(files.begin(), files.begin() + long(i));
        return false;
    }
    files.clear();
    return true;
}

void BackgroundSync::Run() {
    FaultInjection::CountThisThreadAsFlush();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || storeDirty_ || !files_.empty(); });
        const bool last = stop_;
        // Stopping: one more try of what failed, then done.
        if (!storeDirty_ && files_.empty() && retry_.empty() && !storeFailed_) break;
        const bool store = std::exchange(storeDirty_, false) || storeFailed_;
        std::vector<File> files = std::move(retry_);
        for (File& file : files_)
            files.push_back(std::move(file));
        files_.clear();
        busy_ = true;
        lock.unlock();

        // The commits first: a file replaces the old one only once the commit holding its bytes
        // is on disk.
        std::string error;
        bool ok = !store || FlushStore(error);
        storeFailed_ = !ok;
        if (ok && store && record_) record_->Copied(copied_, copiedGeneration_);
        int64_t written = 0;
        if (ok && !files.empty()) {
            const int64_t newest = files.back().journalSeq;
            ok = WriteFiles(files, error);
            written = ok ? newest : files.front().journalSeq - 1;
        }
        retry_ = std::move(files);
        if (ok)
            SaveStatus::BackgroundSucceeded();
        else
            SaveStatus::BackgroundFailed(error);
        // What reached the data folder is kept by the browser too (in a browser page).
        BrowserStorage::Persist();

        lock.lock();
        writtenJournalSeq_ = std::max(writtenJournalSeq_, written);
        busy_ = false;
        if (!storeDirty_ && files_.empty()) idle_.notify_all();
        // A file that still fails is left to its journal entry, written again at the next start.
        if (last && !storeDirty_ && files_.empty()) break;
    }
    busy_ = false;
    idle_.notify_all();
}

} // namespace engine

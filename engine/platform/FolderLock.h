// FolderLock: one game per data folder. An advisory lock (flock) on a lock file in the folder,
// taken at start and held until the game ends; the system lets it go when the process dies, so a
// game that was killed never blocks the next start. Two games on one folder would each save the
// balances they hold in memory, and the last to save would erase the other's play.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* kFileName = "kestrova.lock";

    enum class Result { Locked, HeldElsewhere, Unavailable };

    // Takes the lock of `folder`. Locked: `lock` holds it. HeldElsewhere: another process holds it
    // (nothing in the folder was changed). Unavailable: no lock file can be made or opened (a
    // folder that cannot be written, where nothing is saved anyway); `why` says why.
    static Result Acquire(const std::filesystem::path& folder, std::unique_ptr<FolderLock>& lock,
                          std::string* why = nullptr);

    ~FolderLock(); // lets the lock go
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine

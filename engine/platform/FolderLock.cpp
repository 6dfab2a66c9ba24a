#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::unique_ptr<FolderLock>& lock,
                                       std::string* why) {
    lock.reset();
    const std::filesystem::path file = folder / kFileName;
    // An existing lock file is only opened, never written: a refused start changes nothing.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT)
        fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (why) *why = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return Result::Unavailable;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::HeldElsewhere;
        if (why) *why = "cannot lock '" + file.string() + "': " + std::strerror(error);
        return Result::Unavailable;
    }
    lock.reset(new FolderLock(fd));
    return Result::Locked;
}

FolderLock::~FolderLock() {
    ::close(fd_); // closing the last descriptor lets the lock go
}

} // namespace engine

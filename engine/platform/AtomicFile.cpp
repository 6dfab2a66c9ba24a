#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Errno(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail the save.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    // A unique name in the same folder: the rename stays on one file system, and a stale temporary
    // file from an earlier crash never blocks a save.
    std::string temp = path.string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        if (error) *error = Errno("cannot create a temporary file for", path);
        return false;
    }
    std::string why;
    (void)::fchmod(fd, 0644); // mkstemp makes it owner-only; saves are ordinary files
    if (!WriteAll(fd, bytes))
        why = Errno("cannot write", temp);
    else if (::fsync(fd) != 0)
        why = Errno("cannot flush", temp);
    if (::close(fd) != 0 && why.empty()) why = Errno("cannot close", temp);
    if (why.empty() && ::rename(temp.c_str(), path.c_str()) != 0) why = Errno("cannot replace", path);
    if (!why.empty()) {
        ::unlink(temp.c_str());
        if (error) *error = why;
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open '" + path.string() + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read '" + path.string() + "'";
        return std::nullopt;
    }
    return text.str();
}

} // namespace engine

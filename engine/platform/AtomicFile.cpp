/*
 * Replaces files through a synced temporary and a rename, reads them back whole, and clears
 * temporaries left behind. Write runs its steps in a fixed order: create, write, sync, close,
 * rename, sync the folder. The first failure before the rename completes skips to the cleanup.
 * IsTemporaryName recognises the names Write makes, and RemoveStaleTemporaries relies on it to
 * leave other files alone.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/FaultInjection.h"
#include "engine/platform/PowerCut.h"
#include "engine/platform/SlowSync.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Reads errno itself, so it must run before another call overwrites the value.
std::string Errno(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

// write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the other
// 6. Empty input succeeds at once.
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
void SyncFolder(const std::filesystem::path& folder, const std::string& name) {
    FaultInjection::FlushPoint("sync the folder of " + name);
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    SlowSync::Fsync(fd);
    ::close(fd);
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    // A unique name in the same folder: the rename stays on one file system, and a stale temporary
    // file from an earlier crash never blocks a save.
    std::string temp = path.string() + kTempMarker + "XXXXXX";
    // mkstemp puts the chosen letters into temp itself, so from here on temp is the real name.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        if (error) *error = Errno("cannot create a temporary file for", path);
        return false;
    }
    // Stays empty while every step has worked; the later steps test it.
    std::string why;
    (void)::fchmod(fd, 0644); // mkstemp makes it owner-only; saves are ordinary files
    const std::string name = path.filename().string();
    FaultInjection::FlushPoint("write a temporary file for " + name);
    bool written = false;
    {
        PowerCut::Step step(PowerCut::Kind::Write, temp, 0, int64_t(bytes.size()));
        written = WriteAll(fd, bytes);
    }
    if (!written) {
        why = Errno("cannot write", temp);
    } else {
        FaultInjection::FlushPoint("sync the temporary file for " + name);
        // The data must be on disk before the rename, or a power cut could leave the new name on
        // incomplete contents.
        if (SlowSync::Fsync(fd) != 0) why = Errno("cannot flush", temp);
    }
    // Closed after a failure too, but an earlier error keeps its message.
    if (::close(fd) != 0 && why.empty()) why = Errno("cannot close", temp);
    if (why.empty()) FaultInjection::CommitPoint("rename " + name);
    if (why.empty()) {
        PowerCut::Step step(PowerCut::Kind::Rename, path.string());
        if (::rename(temp.c_str(), path.c_str()) != 0) why = Errno("cannot replace", path);
    }
    if (!why.empty()) {
        ::unlink(temp.c_str());
        if (error) *error = why;
        return false;
    }
    SyncFolder(path.parent_path(), path.filename().string());
    return true;
}

// For "save.json.tmp.a1B2c3" the marker is at 9 and the suffix starts at 14, leaving 20 - 14 = 6
// characters. A name that begins with the marker has no target and is rejected.
bool AtomicFile::IsTemporaryName(const std::string& name) {
    const size_t marker = name.rfind(kTempMarker);
    if (marker == std::string::npos || marker == 0) return false;
    const size_t start = marker + std::strlen(kTempMarker);
    if (name.size() - start != 6) return false;
    for (size_t i = start; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Must not run while a Write is under way in the folder, since its live temporary matches too. A
// missing folder gives an empty list.
std::vector<std::filesystem::path> AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    auto it = std::filesystem::recursive_directory_iterator(
        folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // is_regular_file follows links, so links are ruled out separately.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (!IsTemporaryName(it->path().filename().string())) continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) removed.push_back(it->path());
    }
    return removed;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open '" + path.string() + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it yields an empty string instead of
    // nothing.
    if (in.bad()) {
        if (error) *error = "cannot read '" + path.string() + "'";
        return std::nullopt;
    }
    return text.str();
}

} // namespace engine

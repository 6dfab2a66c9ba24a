#include "engine/platform/PowerCut.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

int64_t FromEnvironment() {
    const char* text = std::getenv("KESTROVA_POWER_CUT_AT");
    if (!text || !*text) return 0;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(text, text + std::strlen(text), n);
    return ec == std::errc() && *end == '\0' && n > 0 ? n : 0;
}

// What the disk holds of a file for sure: its size at the last sync, and the sectors written since,
// as they were before (shorter than a sector, or empty, past the end of the file).
struct FileRecord {
    int64_t durableSize = 0;
    std::map<int64_t, std::string> oldSectors;
};

// A rename not yet made durable by a sync of its folder: the target's bytes before it.
struct Rename {
    std::string target;
    std::optional<std::string> old;
};

struct State {
    const int64_t cutAt = FromEnvironment();
    std::mutex mutex;
    int64_t passed = 0;
    std::map<std::string, FileRecord> files;
    std::vector<Rename> renames;
};

State& S() {
    static State& state = *new State; // never destroyed: threads may write while the program exits
    return state;
}

int64_t SizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_size) : 0;
}

std::optional<std::string> ReadAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, size_t(n));
    ::close(fd);
    return bytes;
}

FileRecord& Record(const std::string& path) {
    auto [it, fresh] = S().files.try_emplace(path);
    if (fresh) it->second.durableSize = SizeOf(path); // what the file held when first touched
    return it->second;
}

// Keeps the bytes of sectors [first, last] as they are now, unless kept already.
void KeepSectors(const std::string& path, FileRecord& record, int64_t first, int64_t last) {
    if (last < first) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    for (int64_t sector = first; sector <= last; ++sector) {
        if (record.oldSectors.count(sector)) continue;
        std::string old(PowerCut::kSector, '\0');
        const ssize_t n = fd < 0 ? 0 : ::pread(fd, old.data(), old.size(), sector * PowerCut::kSector);
        old.resize(size_t(std::max<ssize_t>(n, 0)));
        record.oldSectors.emplace(sector, std::move(old));
    }
    if (fd >= 0) ::close(fd);
}

void WriteBack(const std::string& path, int64_t at, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)!::pwrite(fd, bytes.data(), bytes.size(), at);
    ::close(fd);
}

// The power goes: what the disk had not made durable is taken back, then the process dies.
[[noreturn]] void Cut(const std::string& what) {
    State& s = S();
    std::mt19937 random(uint32_t(s.cutAt));
    const bool torn = s.cutAt % 2 == 0;
    for (auto& [path, record] : s.files) {
        const int64_t size = SizeOf(path);
        if (record.oldSectors.empty() && size == record.durableSize) continue;
        for (const auto& [sector, old] : record.oldSectors) {
            if (torn && random() % 2) continue; // this sector reached the disk
            std::string bytes = old;
            // Past the end of the file as it was: a sector never written reads as zeros.
            const int64_t end =
                std::min<int64_t>(PowerCut::kSector, std::max<int64_t>(size - sector * PowerCut::kSector, 0));
            if (int64_t(bytes.size()) < end) bytes.resize(size_t(end), '\0');
            WriteBack(path, sector * PowerCut::kSector, bytes);
        }
        if (!torn) (void)!::truncate(path.c_str(), record.durableSize);
    }
    for (auto it = s.renames.rbegin(); it != s.renames.rend(); ++it) {
        if (torn && random() % 2) continue; // this folder entry reached the disk
        if (it->old) {
            const int fd = ::open(it->target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                (void)!::write(fd, it->old->data(), it->old->size());
                ::close(fd);
            }
        } else {
            ::unlink(it->target.c_str());
        }
    }
    char line[320];
    const int length = std::snprintf(line, sizeof line, "kestrova: power cut at point %lld: %.200s\n",
                                     static_cast<long long>(s.cutAt), what.c_str());
    if (length > 0) (void)!::write(STDERR_FILENO, line, size_t(std::min<int>(length, int(sizeof line) - 1)));
    ::kill(::getpid(), SIGKILL);
    ::_exit(137); // not reached
}

const char* KindName(PowerCut::Kind kind) {
    switch (kind) {
    case PowerCut::Kind::Write:
        return "write";
    case PowerCut::Kind::Truncate:
        return "truncate";
    case PowerCut::Kind::Sync:
        return "sync";
    default:
        return "rename onto";
    }
}

} // namespace

bool PowerCut::armed() {
    return S().cutAt > 0;
}

PowerCut::Step::Step(Kind kind, std::string path, int64_t offset, int64_t size) : kind_(kind) {
    State& s = S();
    if (s.cutAt <= 0 || path.empty()) return;
    // One name per file, however it was reached (SQLite's name, a descriptor's, a saved file's).
    std::error_code ec;
    path_ = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) path_ = path;
    lock_ = std::unique_lock<std::mutex>(s.mutex);
    if (++s.passed == s.cutAt) {
        std::string what =
            std::string(KindName(kind_)) + " " + std::filesystem::path(path_).filename().string();
        if (kind_ == Kind::Write)
            what += " at " + std::to_string(offset) + " (" + std::to_string(size) + " bytes)";
        if (std::filesystem::is_directory(path_)) what = "sync the folder " + path_;
        Cut(what);
    }
    switch (kind_) {
    case Kind::Write:
        if (size > 0) {
            FileRecord& record = Record(path_);
            KeepSectors(path_, record, offset / kSector, (offset + size - 1) / kSector);
        }
        break;
    case Kind::Truncate: {
        FileRecord& record = Record(path_);
        const int64_t current = SizeOf(path_);
        if (current > size) KeepSectors(path_, record, size / kSector, (current - 1) / kSector);
        break;
    }
    case Kind::Rename:
        s.renames.push_back({path_, ReadAll(path_)});
        break;
    case Kind::Sync:
        break;
    }
}

PowerCut::Step::~Step() {
    if (!lock_.owns_lock()) return;
    State& s = S();
    if (kind_ == Kind::Sync) {
        std::error_code ec;
        if (std::filesystem::is_directory(path_, ec)) {
            // The folder's entries are on disk: its renames are done for good.
            const std::filesystem::path folder(path_);
            s.renames.erase(std::remove_if(s.renames.begin(), s.renames.end(),
                                           [&](const Rename& r) {
                                               return std::filesystem::path(r.target).parent_path() == folder;
                                           }),
                            s.renames.end());
        } else {
            FileRecord& record = Record(path_);
            record.oldSectors.clear();
            record.durableSize = SizeOf(path_);
        }
    }
}

std::string PowerCut::PathOf(int fd) {
    if (!armed()) return {};
    char link[4096];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(proc.c_str(), link, sizeof link - 1);
    return n > 0 ? std::string(link, size_t(n)) : std::string();
}

} // namespace engine

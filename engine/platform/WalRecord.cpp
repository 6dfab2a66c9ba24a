#include "engine/platform/WalRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr int64_t kSlot = 64; // the main thread's line at 0, the flush thread's at kSlot

std::filesystem::path WalOf(const std::filesystem::path& store) {
    return store.string() + "-wal";
}

// The log's salts (they change each time it starts anew), when it has a valid header.
bool ReadSalts(const std::filesystem::path& wal, uint32_t& salt1, uint32_t& salt2) {
    const int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char header[32];
    const bool read = ::pread(fd, header, sizeof header, 0) == ssize_t(sizeof header);
    ::close(fd);
    if (!read) return false;
    auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               uint32_t(header[at + 3]);
    };
    const uint32_t magic = word(0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return false;
    salt1 = word(16);
    salt2 = word(20);
    return true;
}

struct Line {
    char tag;
    uint32_t salt1, salt2;
    int frames;
};

std::optional<Line> ReadLine(int fd, int64_t at, char tag) {
    char text[kSlot + 1] = {};
    if (::pread(fd, text, kSlot, at) != ssize_t(kSlot)) return std::nullopt;
    Line line{};
    char read = 0;
    if (std::sscanf(text, "%c %u %u %d", &read, &line.salt1, &line.salt2, &line.frames) != 4 || read != tag ||
        line.frames < 0)
        return std::nullopt;
    line.tag = tag;
    return line;
}

} // namespace

WalRecord::~WalRecord() {
    Close(false);
}

bool WalRecord::Open(const std::filesystem::path& store) {
    Close(false);
    store_ = store;
    const std::filesystem::path file = store.string() + kSuffix;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    return fd_ >= 0;
}

void WalRecord::Close(bool remove) {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (remove) ::unlink((store_.string() + kSuffix).c_str());
}

uint64_t WalRecord::Generation() const {
    uint32_t salt1 = 0, salt2 = 0;
    if (fd_ < 0 || !ReadSalts(WalOf(store_), salt1, salt2)) return 0;
    return uint64_t(salt1) << 32 | salt2;
}

void WalRecord::Put(int64_t at, char tag, int frames, uint64_t generation) {
    if (fd_ < 0) return;
    uint32_t salt1 = 0, salt2 = 0;
    if (!ReadSalts(WalOf(store_), salt1, salt2)) return;
    if (generation != 0 && generation != (uint64_t(salt1) << 32 | salt2)) return;
    char text[kSlot];
    std::memset(text, ' ', sizeof text);
    const int n = std::snprintf(text, sizeof text, "%c %u %u %d", tag, salt1, salt2, frames);
    if (n <= 0 || n >= int(sizeof text)) return;
    text[n] = ' ';
    text[kSlot - 1] = '\n';
    (void)!::pwrite(fd_, text, sizeof text, at);
}

void WalRecord::Written(int frames) {
    Put(0, 'w', frames);
}

void WalRecord::Copied(int copied, uint64_t generation) {
    // A log only starts anew once all of it is in the database, and each start gives it other salts
    // (the first one counts up), so the same salts before and after mean the count is this log's.
    if (generation != 0) Put(kSlot, 'c', copied, generation);
}

std::string WalRecord::Lost(const std::filesystem::path& store, bool logExisted, int foundFrames) {
    const std::filesystem::path file = store.string() + kSuffix;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const std::optional<Line> written = ReadLine(fd, 0, 'w');
    const std::optional<Line> copied = ReadLine(fd, kSlot, 'c');
    ::close(fd);
    if (!written || written->frames == 0) return {};
    uint32_t salt1 = 0, salt2 = 0;
    const bool valid = ReadSalts(WalOf(store), salt1, salt2);
    // A valid log with other salts that SQLite found pages in was started anew after the record
    // (SQLite starts a log anew only once all of it is in the database): nothing was lost. A damaged
    // header never gets here: SQLite's recovery checks the header's checksum, which covers the
    // salts, and finds no page behind a header that fails it.
    const bool same = valid && salt1 == written->salt1 && salt2 == written->salt2;
    if (valid && !same && foundFrames > 0) return {};
    int safe = same ? foundFrames : 0;
    if (copied && copied->salt1 == written->salt1 && copied->salt2 == written->salt2)
        safe = std::max(safe, copied->frames);
    if (safe >= written->frames) return {};
    const char* how = !logExisted ? "it is missing"
                      : !valid    ? "its header is damaged"
                                  : "it is cut short or damaged";
    return std::string(how) + ": " + std::to_string(written->frames - safe) + " of the " +
           std::to_string(written->frames) + " pages the game wrote into it are gone";
}

} // namespace engine

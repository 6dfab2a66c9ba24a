// The note of what the store's log should hold: a flush's count of pages already in the database
// is taken only for the log it was counted in, so a log started anew meanwhile cannot hide the
// loss of the new log's pages.
#include "engine/platform/WalRecord.h"
#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A log header as SQLite writes it (big-endian words): the magic, then the salts at bytes 16..23.
void WriteLogHeader(const fs::path& wal, uint32_t salt1, uint32_t salt2) {
    unsigned char header[32] = {};
    auto put = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    };
    put(0, 0x377f0682);
    put(16, salt1);
    put(20, salt2);
    std::ofstream(wal, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
}

TEST(WalRecord, APageCountIsTakenOnlyForTheLogItWasCountedIn) {
    const struct {
        const char* name;
        bool startedAnew; // the game starts the log anew while the flush thread checkpoints
        int copied;       // pages the checkpoint reports in the database
        int written;      // pages the game wrote into the log the record ends with
        const char* lost; // what a start after the log is deleted says (empty: nothing lost)
    } cases[] = {
        {"a count of the same log", false, 4, 4, ""},
        {"a count of part of the same log", false, 2, 4,
         "it is missing: 2 of the 4 pages the game wrote into it are gone"},
        {"a count of the log before it started anew", true, 4, 2,
         "it is missing: 2 of the 2 pages the game wrote into it are gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path store = dir.path() / "prefs.sqlite3";
        const fs::path wal = dir.path() / "prefs.sqlite3-wal";
        WriteLogHeader(wal, 7, 1234);
        WalRecord record;
        ASSERT_TRUE(record.Open(store));
        record.Written(4);
        const uint64_t generation = record.Generation(); // the checkpoint begins
        ASSERT_NE(generation, 0u);
        if (c.startedAnew) {
            WriteLogHeader(wal, 8, 99); // the next commit starts the log anew, with other salts
        }
        record.Written(c.written);
        record.Copied(c.copied, generation); // the checkpoint ends
        fs::remove(wal);
        EXPECT_EQ(WalRecord::Lost(store, /*logExisted=*/false, 0), c.lost);
    }
}

} // namespace
} // namespace engine

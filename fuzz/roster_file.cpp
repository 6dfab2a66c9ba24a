// Fuzzes the roster file reader: the container decoder and the roster text reader. A decoded
// container must encode back to the same bytes, and reading never goes past the roster.
#include "state/RosterFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<RosterEntry> roster(3);
    if (std::optional<std::string> text = RosterFile::Decode(bytes)) {
        if (RosterFile::Encode(*text) != bytes) std::abort();
        RosterFile::ReadText(roster, *text);
    }
    // The raw bytes as a roster text too, so the JSON side is fuzzed without the container.
    RosterFile::ReadText(roster, bytes);
    if (roster.size() != 3) std::abort();
    std::vector<RosterEntry> again(3);
    const std::string written = RosterFile::WriteText(roster);
    if (!RosterFile::ReadText(again, written).empty()) std::abort();
    if (RosterFile::WriteText(again) != written) std::abort();
    return 0;
}

// Fuzzes the player record reader: any record it accepts must save and load back unchanged.
#include "state/PlayerRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<PlayerProgress> record = PlayerRecord::FromJson(text);
    if (!record) return 0;
    std::optional<PlayerProgress> again = PlayerRecord::FromJson(PlayerRecord::ToJson(*record));
    if (!again || !(*again == *record)) std::abort();
    return 0;
}

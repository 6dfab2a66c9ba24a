// Fuzzes the reader of the saved map progress text against a small level tree: it must never read
// past a list, and whatever it read must survive a save and a second read unchanged.
#include "state/MapsProgress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Two maps; the first with two groups of three and two missions, the second with one group of one.
std::vector<Maps> Tree() {
    std::vector<Maps> maps(2);
    maps[0].missionGroups.resize(2);
    maps[0].missionGroups[0].missions.resize(3);
    maps[0].missionGroups[1].missions.resize(2);
    maps[1].missionGroups.resize(1);
    maps[1].missionGroups[0].missions.resize(1);
    return maps;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Maps> maps = Tree();
    MapsProgress::Read(maps, text, "");
    // The tree's shape never changes, and a save of what was read reads back the same.
    const std::string saved = MapsProgress::Write(maps, "");
    std::vector<Maps> again = Tree();
    if (!MapsProgress::Read(again, saved, "").empty()) std::abort();
    if (MapsProgress::Write(again, "") != saved) std::abort();
    return 0;
}

/*
 * Keeps a shared list pairing each joined system with its selection; Current() walks it backwards,
 * so the latest joined system that is active and enabled wins. The raw selection pointer is handed
 * out only after its system's handle resolves.
 */
#include "engine/ui/UiSelection.h"

#include <algorithm>

namespace engine {

// Handles go stale safely across scene loads.
std::vector<std::pair<Ref<Behaviour>, UiSelection*>>& UiSelection::joined() {
    static std::vector<std::pair<Ref<Behaviour>, UiSelection*>> list;
    return list;
}

UiSelection* UiSelection::Current() {
    auto& list = joined();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (Behaviour* system = it->first.get(); system && system->isActiveAndEnabled()) return it->second;
    return nullptr;
}

bool UiSelection::Join(Behaviour* system, UiSelection* selection) {
    Leave(system);
    auto& list = joined();
    // Leave has just removed this system and dead entries, so true means another living system is
    // listed.
    const bool others = !list.empty();
    list.emplace_back(system, selection);
    return others;
}

void UiSelection::Leave(Behaviour* system) {
    std::erase_if(joined(),
                  [system](const auto& entry) { return !entry.first || entry.first.get() == system; });
}

} // namespace engine

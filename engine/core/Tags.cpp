/*
 * Holds the process-wide tag list and the 32 layer names, both built on first use and changeable
 * afterwards. Layer names map to indices and indices to bits, which lets GetMask turn a list of
 * names into an int mask.
 */
#include "engine/core/Tags.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
std::vector<std::string>& tagList() {
    static std::vector<std::string> tags{"Untagged", "Player",     "Enemy",         "Wall", "MainCamera",
                                         "Mount",    "SpawnPoint", "TriggerEvent",  "AI",   "Respawn",
                                         "Finish",   "EditorOnly", "GameController"};
    return tags;
}
std::array<std::string, 32>& layerNames() {
    // Slots not named here, such as 3, stay empty and count as unnamed.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

bool Tags::IsDefined(const std::string& tag) {
    auto& t = tagList();
    return std::find(t.begin(), t.end(), tag) != t.end();
}

void Tags::Add(const std::string& tag) {
    if (!tag.empty() && !IsDefined(tag)) tagList().push_back(tag);
}

std::vector<std::string> Tags::All() {
    return tagList();
}

// Scans upwards, so the lowest index wins when two layers share a name. An empty name gives -1
// rather than matching an unnamed slot.
int LayerMask::NameToLayer(const std::string& name) {
    auto& n = layerNames();
    for (int i = 0; i < 32; ++i)
        if (!n[size_t(i)].empty() && n[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? layerNames()[size_t(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) layerNames()[size_t(layer)] = name;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (auto& n : names) {
        int l = NameToLayer(n);
        // "Default" and "UI" give 1 | 32 = 33; an unknown name yields -1, which must not reach the
        // shift.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

} // namespace engine

/*
 * Translates between records of the level tree and their positions in it. The Of overloads search
 * the lists for a record's address, while Map, Group and Mission walk down again by index, each
 * through the level above. A null tree or an index out of range at one level therefore gives null
 * at the levels below it too.
 */
#include "levels/LevelPath.h"

namespace {

template <class T> T* At(std::vector<T>& list, int index) {
    return index >= 0 && index < int(list.size()) ? &list[size_t(index)] : nullptr;
}

// Compares addresses, not contents, so a copy of a record is not found.
template <class T> int IndexIn(const std::vector<T>& list, const T* record) {
    for (size_t i = 0; i < list.size(); ++i)
        if (&list[i] == record) return int(i);
    return -1;
}

} // namespace

LevelPath LevelPath::Of(const MapsData* tree, const Maps* record) {
    LevelPath p;
    if (tree && record) p.map = IndexIn(tree->maps, record);
    return p;
}

LevelPath LevelPath::Of(const MapsData* tree, const MissionGroups* record) {
    if (!tree || !record) return {};
    // The mission index stays -1, so Mission() on a group's path gives null.
    for (size_t m = 0; m < tree->maps.size(); ++m)
        if (int g = IndexIn(tree->maps[m].missionGroups, record); g >= 0) return {int(m), g, -1};
    return {};
}

LevelPath LevelPath::Of(const MapsData* tree, const Missions* record) {
    if (!tree || !record) return {};
    for (size_t m = 0; m < tree->maps.size(); ++m) {
        const auto& groups = tree->maps[m].missionGroups;
        for (size_t g = 0; g < groups.size(); ++g)
            if (int i = IndexIn(groups[g].missions, record); i >= 0) return {int(m), int(g), i};
    }
    return {};
}

Maps* LevelPath::Map(MapsData* tree) const {
    return tree ? At(tree->maps, map) : nullptr;
}

MissionGroups* LevelPath::Group(MapsData* tree) const {
    Maps* m = Map(tree);
    return m ? At(m->missionGroups, group) : nullptr;
}

Missions* LevelPath::Mission(MapsData* tree) const {
    MissionGroups* g = Group(tree);
    return g ? At(g->missions, mission) : nullptr;
}

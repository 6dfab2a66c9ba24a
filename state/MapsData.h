// MapsData: the level tree (maps → mission groups → missions), one shared data asset. Its content is
// level design; only the unlock, selected and Completed flags change in play and are saved.
#pragma once

#include "engine/core/Object.h"
#include "state/Maps.h"

#include <string>
#include <vector>

class MapsData final : public engine::Object {
public:
    MapsData() : Object("MapsData") {}
    explicit MapsData(std::vector<Maps> tree) : Object("MapsData"), maps(std::move(tree)) {}
    const char* GetTypeName() const override { return "MapsData"; }

    // Every Id equals the record's index in its list; the rest of the game indexes lists by Id.
    std::vector<Maps> maps;

    // A fresh game: ids renumbered, missions named "Level 1", "Level 2"… in every group, all
    // locks closed and selections cleared, then map 0 / group 0 / mission 0 unlocked and selected.
    // Changes memory only.
    void ResetData();
    // Writes the flags of the whole tree, as the text of MapsProgress, to the log and to the
    // SaveMapData preference. The top-level member is "Maps" followed by `name_`.
    void SaveGame(const std::string& name_);
};

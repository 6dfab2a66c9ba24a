/*
 * Resets the level tree to a new game's state and saves its progress flags. ResetData works top
 * down, first clearing every record and then opening the first path. SaveGame has MapsProgress
 * build the text, which goes to the log and the preference store.
 */
#include "state/MapsData.h"

#include "engine/platform/Debug.h"
#include "state/GlobalValue.h"
#include "state/MapsProgress.h"

void MapsData::ResetData() {
    for (size_t i = 0; i < maps.size(); ++i) {
        Maps& map = maps[i];
        // Ids are rewritten from the position, which keeps indexing by Id valid after the asset
        // has been reordered.
        map.Id = int(i);
        map.unlock = false;
        map.selected = false;
        for (size_t j = 0; j < map.missionGroups.size(); ++j) {
            MissionGroups& group = map.missionGroups[j];
            group.Id = int(j);
            group.unlock = false;
            group.selected = false;
            for (size_t k = 0; k < group.missions.size(); ++k) {
                Missions& mission = group.missions[k];
                mission.Id = int(k);
                mission.unlock = false;
                mission.selected = false;
                mission.Completed = false;
                mission.name = "Level " + std::to_string(k + 1);
            }
        }
    }
    // The Completed flags of maps and groups stay as they are.
    if (maps.empty()) return;
    // The first path opens as far as it exists: a map without groups is still unlocked and
    // selected.
    maps[0].unlock = maps[0].selected = true;
    if (maps[0].missionGroups.empty()) return;
    MissionGroups& group = maps[0].missionGroups[0];
    group.unlock = group.selected = true;
    if (group.missions.empty()) return;
    group.missions[0].unlock = group.missions[0].selected = true;
}

void MapsData::SaveGame(const std::string& name_) {
    const std::string text = MapsProgress::Write(maps, name_);
    engine::Debug::Log(text);
    GlobalValue::SetSaveMapData(text);
}

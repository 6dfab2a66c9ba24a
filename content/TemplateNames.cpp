/*
 * Walks the mission animals, then the characters, then the population records, and asks the engine
 * whether each named template exists. The first unknown name ends the walk with an error that
 * gives its file and field. The templates must be registered before this runs, or good names would
 * fail too.
 */
#include "content/TemplateNames.h"

#include "engine/runtime/Engine.h"

namespace content {

namespace {

std::string At(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

} // namespace

bool TemplateNames::Check(const GameData& data, const engine::Engine& engine, std::string* error) {
    // Writes the message on a miss, so the loops below merely return false. A null `error` is
    // accepted.
    auto known = [&](const std::string& name, const std::string& file, const std::string& field) {
        if (engine.HasTemplate(name)) return true;
        if (error) *error = file + ": " + field + ": no template named \"" + name + "\"";
        return false;
    };
    for (size_t m = 0; m < data.maps.size(); ++m) {
        const Maps& map = data.maps[m];
        for (size_t g = 0; g < map.missionGroups.size(); ++g) {
            const MissionGroups& group = map.missionGroups[g];
            for (size_t k = 0; k < group.missions.size(); ++k) {
                const Missions& mission = group.missions[k];
                // Ends in a dot for the animal's index to follow:
                // "maps[0].missionGroups[1].missions[2].animals[0]".
                const std::string path =
                    At("maps", m) + "." + At("missionGroups", g) + "." + At("missions", k) + ".";
                for (size_t a = 0; a < mission.animals.size(); ++a)
                    if (!known(mission.animals[a].animals, "maps.json", path + At("animals", a)))
                        return false;
            }
        }
    }
    for (size_t i = 0; i < data.characters.size(); ++i)
        if (!known(data.characters[i].characterObject, "characters.json",
                   At("characters", i) + ".characterObject"))
            return false;
    for (size_t i = 0; i < data.population.records.size(); ++i)
        if (!known(data.population.records[i].templateName, "population.json",
                   At("records", i) + ".template"))
            return false;
    return true;
}

} // namespace content

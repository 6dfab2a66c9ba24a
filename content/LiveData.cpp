/*
 * Pushes freshly checked designer data into the running game, one changed file at a time, and
 * builds the line that reports what happened. Apply picks a branch by file name: ad, population,
 * hunt and mission values are written into live objects where those exist, and other files are
 * only reported as waiting for the next scene load. Whatever the branches managed, the whole set
 * becomes the current GameData at the end, so later readers get the new values.
 */
#include "content/LiveData.h"

#include "content/GameAssets.h"
#include "content/gameplay/PreySpeciesValues.h"
#include "content/world/PopulationSetup.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/SceneManager.h"
#include "sdk/ads/FallbackAdNetwork.h"
#include "sdk/ads/PrimaryAdNetwork.h"
#include "world/PreyAI.h"

namespace content {

namespace {

// The designer's part of each mission (its texts, reward and animals), over the tree the game
// runs on, whose unlock and completion flags come from the saves; false when the shape changed.
bool RefreshMissions(MapsData& tree, const std::vector<Maps>& data) {
    // Every count is compared before the first write, so a false return leaves the tree untouched.
    // Missions are paired by position, not by name.
    if (tree.maps.size() != data.size()) return false;
    for (size_t m = 0; m < data.size(); ++m) {
        if (tree.maps[m].missionGroups.size() != data[m].missionGroups.size()) return false;
        for (size_t g = 0; g < data[m].missionGroups.size(); ++g)
            if (tree.maps[m].missionGroups[g].missions.size() != data[m].missionGroups[g].missions.size())
                return false;
    }
    for (size_t m = 0; m < data.size(); ++m)
        for (size_t g = 0; g < data[m].missionGroups.size(); ++g)
            for (size_t k = 0; k < data[m].missionGroups[g].missions.size(); ++k) {
                // Copied field by field, since assigning the whole mission would also overwrite
                // the progress flags with the file's.
                Missions& live = tree.maps[m].missionGroups[g].missions[k];
                const Missions& fresh = data[m].missionGroups[g].missions[k];
                live.name = fresh.name;
                live.missionObjective = fresh.missionObjective;
                live.Description = fresh.Description;
                live.animals = fresh.animals;
                live.rewardCoins = fresh.rewardCoins;
                live.rewardDiamond = fresh.rewardDiamond;
                live.rewardXP = fresh.rewardXP;
            }
    return true;
}

} // namespace

std::string LiveData::Apply(GameData after, const std::vector<std::string>& changed) {
    std::string said;
    for (const std::string& file : changed) {
        std::string part = file + ": ";
        if (file == "ads.json") {
            sdk::PrimaryAdNetwork::Tune(after.ads.first.network);
            sdk::FallbackAdNetwork::Tune(after.ads.second.network);
            part += "fill and timing applied, the rest at the next start";
        } else if (file == "population.json") {
            // The population system of the scene playing now, if it has one.
            Quorl::QuorlSystem* live = engine::FindObjectOfType<Quorl::QuorlSystem>();
            const std::string scene = engine::SceneManager::GetActiveScene().name();
            // A system that Retune turns down is reported just like a scene without one.
            if (live && PopulationSetup::Retune(*live, scene, after.population))
                part += "applied to " + scene + "'s population";
            else
                part += "applied at the next scene load";
        } else if (file == "hunt.json") {
            // The hunted animals' wits and pace: on those about now and on the templates that
            // later ones are made from.
            int animals = 0;
            // Has is asked before Load, so only species with a resource of that name are loaded.
            // Templates are not counted in `animals`.
            for (const PreySpecies& species : after.hunt.prey)
                if (engine::Resources::Has(species.name))
                    if (engine::GameObject* kind = engine::Resources::Load(species.name))
                        if (auto* prey = kind->GetComponent<PreyAI>()) ApplyPreySpecies(*prey, species);
            // Animals that match no species in the new data keep their values and stay out of the
            // count.
            for (PreyAI* prey : engine::FindObjectsOfType<PreyAI>())
                if (const PreySpecies* species = SpeciesOf(*prey->gameObject(), after.hunt)) {
                    ApplyPreySpecies(*prey, *species);
                    ++animals;
                }
            part += "the hunted animals' wits and pace applied (" + std::to_string(animals) +
                    " about now), the rest at the next scene load";
        } else if (file == "maps.json") {
            // The variable shares its name with the namespace; lookup before :: skips variables,
            // so engine::Engine still resolves.
            engine::Engine* engine = engine::Engine::currentOrNull();
            GameAssets* assets = engine ? GameAssets::Of(*engine) : nullptr;
            if (!assets || !assets->mapsData())
                part += "applied at the next scene load";
            else if (RefreshMissions(*assets->mapsData(), after.maps))
                part += "missions applied from the next mission on";
            else
                part += "maps, groups or missions were added or removed; restart the game to use them";
        } else {
            part += "applied at the next scene load";
        }
        // Two files give "ads.json: ...; maps.json: ...", with no separator before the first.
        said += (said.empty() ? "" : "; ") + part;
    }
    // Comes last because the branches read from `after`, which the move empties. It also runs when
    // the mission tree was refused.
    GameData::SetCurrent(std::move(after));
    return said;
}

} // namespace content

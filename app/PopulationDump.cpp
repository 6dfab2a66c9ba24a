/*
 * Turns the live population singleton into one JSON report, built afresh at each dump. The
 * registry's objects and SpawnIDs come as two parallel lists joined by index, and one view
 * snapshot judges both the registry entries and the spawn nodes, so their "inClearView" values
 * agree with each other. Parts that depend on a player, a terrain or a tried candidate are left
 * out or empty when those are absent.
 */
#include "app/PopulationDump.h"

#include "app/ScriptDriver.h"
#include "engine/runtime/Objects.h"
#include "world/QuorlSystem.h"
#include "world/SpawnNode.h"

#include <algorithm>
#include <set>

using namespace engine;
using nlohmann::json;
using Quorl::QuorlSystem;

namespace {

json Vec(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

// The live population system: whether it runs, its registry (name, SpawnID, position, active),
// each record's counter and the spawn nodes handed out.
json PopulationSection() {
    QuorlSystem* s = QuorlSystem::Instance.get();
    // Gives a JSON null, which tells "no population system" apart from a system without terrain
    // info, reported as "enabled": false.
    if (!s) return nullptr;
    json out;
    out["enabled"] = bool(s->m_TerrainInfo);
    out["spawnType"] = s->SpawnType == QuorlSystem::SpawnTypeEnum::Node ? "Node" : "Stardard";
    out["registrySize"] = s->registrySize();
    out["currentSpawned"] = s->m_CurrentSpawnedObjects;
    out["cap"] = s->m_MaxObjectsToSpawn;
    out["radii"] = {{"min", s->m_MinRadius},
                    {"max", s->m_MaxRadius},
                    {"despawn", s->m_DespawnRadius},
                    {"nodeShow", s->SpawnNodeDeactivateDistance}};
    out["refusedInView"] = s->refusedInView();
    out["removalsPutOff"] = s->removalsPutOff();
    if (Transform* player = s->m_PlayerObject.get()) out["player"] = Vec(player->position());
    json registry = json::array();
    const std::vector<GameObject*> objects = s->m_SpawnedObjects();
    // Uses the default arguments, not the exact view that PopulationWatch asks for, so results
    // here can differ from what the watch counts.
    const Quorl::Utility::ClearView view = Quorl::Utility::ClearView::Current();
    const std::vector<std::string> ids = s->SpawnIDList();
    for (size_t i = 0; i < objects.size(); ++i) {
        json e;
        e["SpawnID"] = ids[i];
        // An empty slot still gets a row with its SpawnID, a null name and no position, so rows
        // keep the registry's indices.
        if (GameObject* o = objects[i]) {
            e["name"] = o->name;
            e["position"] = Vec(o->transform()->position());
            e["active"] = o->activeInHierarchy();
            e["inClearView"] =
                o->activeInHierarchy() && view.Sees(o->transform()->position(), QuorlSystem::kBodyRadius);
        } else {
            e["name"] = nullptr;
            e["active"] = false;
        }
        registry.push_back(e);
    }
    out["registry"] = registry;
    json records = json::array();
    // Biome lists may share a record. Records are told apart by address, so one used by three
    // biomes gives one row, not three.
    std::set<const Quorl::Utility::QuorlObject*> seen;
    for (auto& lists : s->BiomeList)
        for (auto* list : {&lists.WildlifeObjects, &lists.CreatureObjects, &lists.NPCObjects})
            for (auto& slot : *list)
                if (const auto* r = slot.get(); r && seen.insert(r).second)
                    records.push_back({{"name", r->ObjectName},
                                       {"SpawnID", r->SpawnID},
                                       {"CurrentPopulation", r->CurrentPopulation},
                                       {"MaxPopulation", r->MaxPopulation}});
    out["records"] = records;
    json nodes = json::array();
    for (Quorl::Utility::SpawnNode* node : FindObjectsOfType<Quorl::Utility::SpawnNode>()) {
        GameObject* holder = node->ChildrenHolder.get();
        Transform* members = holder ? holder->transform() : nullptr;
        const Vector3 at = node->transform()->position();
        // Distance from the node to its farthest member: members 3 and 12 units away give 12. The
        // view test below widens by this, so a group whose edge is in sight counts even if its
        // centre is not. Without a holder the loop ends at once and the reach stays 0.
        float reach = 0.0f;
        for (int i = 0; members && i < members->childCount(); ++i)
            reach = std::max(reach, glm::distance(at, members->GetChild(i)->position()));
        // "showing" is the holder's own switch, whatever its parents' state. "inClearView" does
        // not depend on it, so a hidden group can still be reported as in view.
        nodes.push_back({{"position", Vec(at)},
                         {"showing", holder && holder->activeSelf()},
                         {"members", members ? members->childCount() : 0},
                         {"inClearView", view.Sees(at, reach + QuorlSystem::kBodyRadius)}});
    }
    out["nodes"] = nodes;
    // The biomes whose ground lies under the player.
    json biomes = json::array();
    Quorl::Utility::TerrainInfo* probe = s->m_TerrainInfo.get();
    if (probe && probe->terrainData && s->m_PlayerObject) {
        const int layer = probe->GetDominateTexture(s->m_PlayerObject->position());
        const auto& layers = probe->terrainData->terrainLayers();
        // The sign is tested before the cast, since a negative layer would turn into a huge index.
        if (layer >= 0 && size_t(layer) < layers.size()) {
            out["playerGround"] = layers[size_t(layer)].name;
            // Biomes match by the layer's diffuse texture, not by its name, and several can match
            // the same ground.
            for (const QuorlSystem::QuorlClass& b : s->Biome)
                for (const auto& texture : b.TerrainTextures)
                    if (texture == layers[size_t(layer)].diffuseTexture) biomes.push_back(b.CategoryName);
        }
    }
    out["playerBiomes"] = biomes;
    const QuorlSystem::CandidateReport& c = s->lastCandidate();
    // The key is missing while the report is not valid, so its absence means there is no candidate
    // to show.
    if (c.valid)
        out["lastCandidate"] = {
            {"position", Vec(c.position)}, {"accepted", c.accepted}, {"reason", c.reason}};
    return out;
}

} // namespace

void RegisterPopulationDump() {
    ScriptDriver::AddDumpSection("population", PopulationSection);
}

#include "app/PopulationDump.h"

#include "app/ScriptDriver.h"
#include "engine/runtime/Objects.h"
#include "world/QuorlSystem.h"
#include "world/SpawnNode.h"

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
    if (!s) return nullptr;
    json out;
    out["enabled"] = bool(s->m_TerrainInfo);
    out["spawnType"] = s->SpawnType == QuorlSystem::SpawnTypeEnum::Node ? "Node" : "Stardard";
    out["registrySize"] = s->registrySize();
    out["currentSpawned"] = s->m_CurrentSpawnedObjects;
    out["cap"] = s->m_MaxObjectsToSpawn;
    out["radii"] = {{"min", s->m_MinRadius}, {"max", s->m_MaxRadius}, {"despawn", s->m_DespawnRadius}};
    if (Transform* player = s->m_PlayerObject.get()) out["player"] = Vec(player->position());
    json registry = json::array();
    const std::vector<GameObject*> objects = s->m_SpawnedObjects();
    const std::vector<std::string> ids = s->SpawnIDList();
    for (size_t i = 0; i < objects.size(); ++i) {
        json e;
        e["SpawnID"] = ids[i];
        if (GameObject* o = objects[i]) {
            e["name"] = o->name;
            e["position"] = Vec(o->transform()->position());
            e["active"] = o->activeInHierarchy();
        } else {
            e["name"] = nullptr;
            e["active"] = false;
        }
        registry.push_back(e);
    }
    out["registry"] = registry;
    json records = json::array();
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
    int nodes = 0, shown = 0;
    for (Quorl::Utility::SpawnNode* node : FindObjectsOfType<Quorl::Utility::SpawnNode>()) {
        ++nodes;
        if (GameObject* holder = node->ChildrenHolder.get(); holder && holder->activeSelf()) ++shown;
    }
    out["nodes"] = nodes;
    out["nodesShowing"] = shown;
    const QuorlSystem::CandidateReport& c = s->lastCandidate();
    if (c.valid)
        out["lastCandidate"] = {
            {"position", Vec(c.position)}, {"accepted", c.accepted}, {"reason", c.reason}};
    return out;
}

} // namespace

void RegisterPopulationDump() {
    ScriptDriver::AddDumpSection("population", PopulationSection);
}

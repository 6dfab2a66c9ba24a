/*
 * Carries population data over into a QuorlSystem. Build makes the system for a scene, sets the
 * fog and draw distance, and fills its biomes with spawn records; Retune later writes changed
 * numbers into a running system. Both go through Record, which keeps one shared QuorlObject for
 * each name, so a change to a record reaches every list that points to it.
 */
#include "content/world/PopulationSetup.h"

#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Resources.h"
#include "engine/terrain/TerrainFactory.h"
#include "engine/terrain/TerrainGenerator.h"
#include "world/QuorlOverlay.h"

#include <map>
#include <memory>

using namespace engine;
using Quorl::QuorlSystem;
using Quorl::Utility::QuorlObject;

namespace content {

// The objects live in a static map until the program ends and are never replaced, only refilled,
// so pointers given out earlier stay valid. Two records with the same name share one object, and
// the later call wins.
QuorlObject* PopulationSetup::Record(const PopulationData::Record& d) {
    static std::map<std::string, std::unique_ptr<QuorlObject>> records;
    std::unique_ptr<QuorlObject>& slot = records[d.name];
    if (!slot) {
        slot = std::make_unique<QuorlObject>();
        slot->name = d.name;
    }
    QuorlObject& r = *slot;
    r.ObjectName = d.name;
    r.SpawnID = d.SpawnID;
    r.SpawnYOffset = d.SpawnYOffset;
    r.MinSpawnHeight = d.MinSpawnHeight;
    r.MaxSpawnHeight = d.MaxSpawnHeight;
    r.GroupSpawnRadius = d.GroupSpawnRadius;
    r.MinGroupAmount = d.MinGroupAmount;
    r.MaxGroupAmount = d.MaxGroupAmount;
    r.MaxPopulation = d.MaxPopulation;
    r.MinSpawnElevation = d.MinSpawnElevation;
    r.MaxSpawnElevation = d.MaxSpawnElevation;
    // The data holds these as plain numbers and nothing checks them, so they must match the order
    // of the enums.
    r.GroupSpawning = QuorlObject::YesNoEnum(d.GroupSpawning);
    r.Rarity = QuorlObject::RarityEnum(d.Rarity);
    r.HeightType = QuorlObject::HeightTypeEnum(d.HeightType);
    // A missing template is logged but the record is still returned, with a null ObjectToSpawn.
    r.ObjectToSpawn = Resources::Has(d.templateName) ? Resources::Load(d.templateName) : nullptr;
    if (!r.ObjectToSpawn)
        Debug::LogError("population.json: record \"{}\" names the template \"{}\", which does not exist",
                        d.name, d.templateName);
    return &r;
}

QuorlSystem* PopulationSetup::Build(const std::string& scene, int groundLayerMask, int animalLayerMask,
                                    const PopulationData& data, Camera* camera) {
    // Looked up before anything is touched: an unknown scene leaves the fog, the camera and the
    // object list as they were.
    const PopulationData::Population* p = data.ForScene(scene);
    if (!p) {
        Debug::LogError("population.json: there is no population for the scene \"{}\"", scene);
        return nullptr;
    }
    // In this mode the light that gets through is exp(-(density * distance)^2): a density of 0.01
    // lets about 37 percent through at 100 units, and about 2 percent at 200.
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogDensity = p->fogDensity;
    if (camera) camera->farClipPlane = p->drawDistance;
    GameObject* object = GameObject::Create("Quorl System");
    auto* s = object->AddComponent<QuorlSystem>();
    object->AddComponent<Quorl::QuorlOverlay>();
    s->TerrainType = QuorlSystem::TerrainTypeEnum(p->TerrainType);
    s->SpawnType = QuorlSystem::SpawnTypeEnum(p->SpawnType);
    s->UseLayerDetection = QuorlSystem::UseLayerDetectionEnum(p->UseLayerDetection);
    s->UseSpawnIDs = QuorlSystem::UseSpawnIDsEnum(p->UseSpawnIDs);
    s->StartingAIAmount = p->StartingAIAmount;
    s->m_MaxObjectsToSpawn = p->m_MaxObjectsToSpawn;
    s->m_MinRadius = p->m_MinRadius;
    s->m_MaxRadius = p->m_MaxRadius;
    s->m_DespawnRadius = p->m_DespawnRadius;
    s->m_UpdateTickFrequency = p->m_UpdateTickFrequency;
    s->minSteepness = p->minSteepness;
    s->maxSteepness = p->maxSteepness;
    s->AILayerMaskDectectionDistance = p->AILayerMaskDectectionDistance;
    s->SpawnNodeDeactivateDistance = p->SpawnNodeDeactivateDistance;
    s->SpawnNodeUpdateFrequency = p->SpawnNodeUpdateFrequency;
    s->TerrainInfoLayerMask = groundLayerMask;
    s->AILayerMask = animalLayerMask;
    s->WildlifeHuntable = p->wildlifeHuntable;

    // Turns names into shared records in the order given. A name with no record is left out
    // without a message, so the result can be shorter than the list.
    auto records = [&](const std::vector<std::string>& names) {
        QuorlSystem::RecordList out;
        for (const std::string& name : names)
            if (const PopulationData::Record* r = data.FindRecord(name)) out.emplace_back(Record(*r));
        return out;
    };
    for (const PopulationData::Biome& b : p->biomes) {
        QuorlSystem::QuorlClass biome;
        biome.CategoryName = b.name;
        // The data names layers in words; each is matched to its index to find the texture. A word
        // that matches no layer adds nothing.
        for (const std::string& layer : b.layers)
            for (int i = 0; i < LayerCount; ++i)
                if (layer == TerrainGenerator::LayerName(i))
                    biome.TerrainTextures.emplace_back(TerrainFactory::LayerTexture(i));
        biome.WildlifeOdds = b.WildlifeOdds;
        biome.CreaturesOdds = b.CreaturesOdds;
        biome.NPCOdds = b.NPCOdds;
        biome.WildlifeGenerationType = b.WildlifeGenerationType;
        biome.CreaturesGenerationType = b.CreaturesGenerationType;
        biome.NPCGenerationType = b.NPCGenerationType;
        QuorlSystem::SpawnableObjects lists;
        lists.WildlifeObjects = records(b.wildlife);
        lists.CreatureObjects = records(b.creatures);
        lists.NPCObjects = records(b.npcs);
        // The panel spawns creatures and NPCs through the biome's own ID lists.
        biome.CreaturesToSpawn = lists.CreatureObjects;
        // The ID list runs beside CreaturesToSpawn: entry i of one belongs to entry i of the
        // other, so they must be filled in the same order. The NPC lists below follow the same
        // rule.
        for (auto& r : biome.CreaturesToSpawn)
            biome.CreaturesSpawnId.push_back(r->SpawnID);
        biome.NPCToSpawn = lists.NPCObjects;
        for (auto& r : biome.NPCToSpawn)
            biome.NPCSpawnId.push_back(r->SpawnID);
        // Biome and BiomeList are pushed together, so one index means the same biome in both.
        s->Biome.push_back(std::move(biome));
        s->BiomeList.push_back(std::move(lists));
    }
    return s;
}

// Changes a live system in place and returns false, with nothing changed, for an unknown scene. It
// leaves the fog, draw distance, spawn modes, layer masks and biome lists as they are; those are
// set only by Build.
bool PopulationSetup::Retune(QuorlSystem& s, const std::string& scene, const PopulationData& data) {
    const PopulationData::Population* p = data.ForScene(scene);
    if (!p) return false;
    s.StartingAIAmount = p->StartingAIAmount;
    s.m_MaxObjectsToSpawn = p->m_MaxObjectsToSpawn;
    s.m_MinRadius = p->m_MinRadius;
    s.m_MaxRadius = p->m_MaxRadius;
    s.m_DespawnRadius = p->m_DespawnRadius;
    s.m_UpdateTickFrequency = p->m_UpdateTickFrequency;
    s.minSteepness = p->minSteepness;
    s.maxSteepness = p->maxSteepness;
    // Refills every record in the data, not just this scene's. Lists built earlier see the new
    // values through the shared objects, but a record new to the data joins no list here.
    for (const PopulationData::Record& r : data.records)
        Record(r);
    // Matched by name, so the biomes may change order in the data. One that is no longer listed
    // keeps its old odds.
    for (QuorlSystem::QuorlClass& biome : s.Biome)
        for (const PopulationData::Biome& b : p->biomes)
            if (b.name == biome.CategoryName) {
                biome.WildlifeOdds = b.WildlifeOdds;
                biome.CreaturesOdds = b.CreaturesOdds;
                biome.NPCOdds = b.NPCOdds;
            }
    return true;
}

} // namespace content

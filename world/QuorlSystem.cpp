/*
 * Fills the ground around the player with spawned copies and takes back those left behind. A
 * repeating coroutine calls Create, which tries one random point, then runs the despawn pass.
 * Placed copies are entered through Register into a registry with an index from object handle to
 * position; a total and one counter per record go with it. Removal marks holes in the registry,
 * and Compact squeezes them out later, so positions hold only until the next removal. A null
 * m_TerrainInfo switches spawning off, while despawning goes on.
 */
#include "world/QuorlSystem.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Button.h"
#include "packages/creature/CreatureAI.h"
#include "world/CreatureSpawning.h"
#include "world/NPCSpawning.h"
#include "world/QuorlPool.h"
#include "world/SpawnAttempt.h"
#include "world/WildlifeSpawning.h"

#include <algorithm>

using namespace engine;

namespace Quorl {

using Utility::QuorlPool;
using Utility::TerrainInfo;

namespace {

const char* kNoTerrain =
    "No terrain could be found, Quorl has been disabled. Please ensure you have an active terrain in your "
    "scene. If your terrain is being procedurally built, keep Quorl inactive until it has finished "
    "building. If you are using a Mesh Terrain, ensure you are using the Mesh Terrain Setting located "
    "under the Terrain Info tab.";
const char* kNoBiomes =
    "You currently have 0 biomes. Quorl needs at least 1 biome in order to work. To creat one, go to the "
    "Biome Options, press the 'Add Biome' button, and create an object for it. Ensure that you have also "
    "assigned textures to define your biome.";
const char* kNoPlayer =
    "Your Player Transform object has not been assigned, Quorl has been disabled. You need to assign your "
    "player object to the Player Transform slot of the Quorl Editor under Spawning Options. If your player "
    "is instantiated, use the Instantiated Player Transform Type.";

// Skips empty slots; a visitor that returns false ends the whole walk, not just the current list.
// A record listed in two biomes is visited twice, so a visitor must either bear repeating, as
// setting a counter to 0 does, or stop at its first match.
void ForEachListed(std::vector<QuorlSystem::SpawnableObjects>& biomes,
                   const std::function<bool(Utility::QuorlObject&)>& visit) {
    for (auto& lists : biomes)
        for (auto* list : {&lists.WildlifeObjects, &lists.CreatureObjects, &lists.NPCObjects})
            for (auto& slot : *list)
                if (Utility::QuorlObject* record = slot.get())
                    if (!visit(*record)) return;
}

} // namespace

void QuorlSystem::RegisterMethods(MethodTable& table) {
    table.Add("InitializeQuorl", &QuorlSystem::InitializeQuorl);
    table.Add("SpawnCheck", &QuorlSystem::SpawnCheck);
    table.Add("Create", &QuorlSystem::Create);
    table.Add("GetSpawnIDUI", &QuorlSystem::GetSpawnIDUI);
    table.Add("CreateObjectBySpawnID", &QuorlSystem::CreateObjectBySpawnID);
    table.Add("SpawnByID", &QuorlSystem::SpawnByID);
}

// Subscribes after StartUp, so a death finds the system set up. OnDestroy must undo it, or the
// event would keep a handler on a destroyed component.
void QuorlSystem::Awake() {
    StartUp();
    creature::CreatureAI::onDeath.Subscribe(this, &QuorlSystem::OnCreatureDied);
}

void QuorlSystem::StartUp() {
    Instance = this;
    PopulationLink::Register(this);
    const bool mesh = TerrainType == TerrainTypeEnum::MeshTerrain;
    // The probe comes first because the terrain check below may clear m_TerrainInfo again; the
    // other order would switch spawning back on without a terrain.
    if (GameObject* probeTemplate =
            Resources::Has("Terrain Info") ? Resources::Load("Terrain Info") : nullptr) {
        GameObject* probe = Instantiate(probeTemplate, Vector3(0.0f), Quaternion(1, 0, 0, 0));
        m_InstancedChecker = probe;
        m_TerrainInfo = probe ? probe->GetComponent<TerrainInfo>() : nullptr;
    }
    SpawnNode = Resources::Has("Quorl Spawn Node") ? Resources::Load("Quorl Spawn Node") : nullptr;
    Terrain* active = Terrain::activeTerrain();
    // A mesh terrain has no active Terrain, so its absence counts as an error just for heightmaps.
    if (!active && !mesh) {
        Debug::LogError(kNoTerrain);
        m_TerrainInfo = nullptr;
    }
    if (Biome.empty()) Debug::LogError(kNoBiomes);
    for (const QuorlClass& biome : Biome)
        if (biome.TerrainTextures.empty() && !mesh)
            Debug::LogWarning(
                "Your {} biome has 0 textures. Please assign at least 1 texture to this biome by pressing "
                "the "
                "'Add Texture' button and assigning a texture from your terrain to it. This will be used to "
                "spawn objects to the portions of your terrain with this texture and any others you apply.",
                biome.CategoryName);
    GameObject* pool = GameObject::Create("(Quorl) Object Pool", transform());
    ObjectPool = pool;
    if (TerrainInfo* probe = m_TerrainInfo.get()) {
        probe->TerrainType =
            mesh ? TerrainInfo::TerrainTypeEnum::MeshTerrain : TerrainInfo::TerrainTypeEnum::HeightmapTerrain;
        // The probe gets the terrain, its data and its position here, before InitializeQuorl makes
        // the first spawn attempts with it.
        if (!mesh && active) {
            probe->terrain = active;
            probe->terrainData = active->terrainData;
            probe->terrainPos = active->GetPosition();
            probe->transform()->SetParent(transform());
        }
    }
}

void QuorlSystem::Start() {
    StartCoroutine(InitializeQuorl());
}

void QuorlSystem::OnDestroy() {
    creature::CreatureAI::onDeath.Unsubscribe(this, &QuorlSystem::OnCreatureDied);
    // The registry dies with the scene; counters kept past it would hold a reloaded world below
    // its caps for good.
    ForEachListed(BiomeList, [](Utility::QuorlObject& r) {
        // The records are shared objects, not part of the registry, so their counters have to be
        // set back by hand. A repeated visit does no harm.
        r.CurrentPopulation = 0;
        return true;
    });
    // Cleared only while they still point here: another system may have registered itself in the
    // meantime, and its entry must stay.
    if (Instance.get() == this) Instance = nullptr;
    if (PopulationLink::Current() == this) PopulationLink::Register(nullptr);
}

// The index has to be valid in both lists, since settings and records are held apart and may
// differ in length. The site bundles what one attempt needs from this system, and its last member
// sends each placed copy back to Register.
void QuorlSystem::AttemptSpawn(const Utility::SpawnKind& kind, int biome) {
    if (biome < 0 || size_t(biome) >= Biome.size() || size_t(biome) >= BiomeList.size()) return;
    const Utility::SpawnAttempt::Site site{
        Biome[size_t(biome)],
        BiomeList[size_t(biome)],
        m_TerrainInfo.get(),
        m_PositionToSpawn,
        TerrainType == TerrainTypeEnum::HeightmapTerrain,
        SpawnType == SpawnTypeEnum::Node,
        SpawnNode.get(),
        transform(),
        m_PlayerObject ? m_PlayerObject->gameObject() : nullptr,
        SpawnNodeUpdateFrequency,
        int32_t(m_DespawnRadius),
        SpawnNodeDeactivateDistance,
        view_,
        refusedInView_,
        GroupAmount,
        CurrentNode,
        ChildrenHolder,
        m_InstancedObject,
        SpawnedHeight,
        [this](GameObject* copy, const std::string& spawnId) { Register(copy, spawnId); },
    };
    Utility::SpawnAttempt::Attempt(site, kind);
}

void QuorlSystem::OnApplicationQuit() {
    ForEachListed(BiomeList, [](Utility::QuorlObject& r) {
        r.CurrentPopulation = 0;
        return true;
    });
}

// A record's list is picked by kind and rarity. Lists beyond the last biome have no settings to
// sort into and are skipped with a warning, as are empty slots.
void QuorlSystem::AssignRarityCategories() {
    for (size_t i = 0; i < BiomeList.size(); ++i) {
        if (i >= Biome.size()) {
            Debug::LogWarning("Quorl: record lists {} have no biome settings; skipped", i);
            continue;
        }
        QuorlClass& b = Biome[i];
        struct Sort {
            RecordList* list;
            RecordList* byRarity[4];
            const char* name;
        } sorts[] = {
            {&BiomeList[i].WildlifeObjects,
             {&b.CommonWildlife, &b.UncommonWildlife, &b.RareWildlife, &b.UltraRareWildlife},
             "Wildlife"},
            {&BiomeList[i].CreatureObjects,
             {&b.CommonCreatures, &b.UncommonCreatures, &b.RareCreatures, &b.UltraRareCreatures},
             "Creature"},
            {&BiomeList[i].NPCObjects, {&b.CommonNPC, &b.UncommonNPC, &b.RareNPC, &b.UltraRareNPC}, "NPC"},
        };
        for (Sort& sort : sorts) {
            for (const Ref<QuorlObject>& slot : *sort.list) {
                QuorlObject* record = slot.get();
                if (!record) {
                    Debug::LogWarning(
                        "The Biome '{}' is missing a Quorl Object in the {} Objects list. Please "
                        "check where you are missing an object and remove it or assign a Quorl "
                        "Object.",
                        b.CategoryName, sort.name);
                    continue;
                }
                // Clamped because it indexes an array of four: a stored value of 7 ends up with
                // the ultra rare ones.
                const int rarity = std::clamp(int(record->Rarity), 0, 3);
                RecordList& into = *sort.byRarity[rarity];
                // A record listed twice, or a second run of this method, adds no second entry.
                if (std::find(into.begin(), into.end(), slot) == into.end()) into.push_back(slot);
            }
        }
    }
}

Routine QuorlSystem::InitializeQuorl() {
    if (TerrainType == TerrainTypeEnum::MeshTerrain) {
        // A mesh terrain has no ground layers to tell biomes apart, and TryCandidate lets every
        // biome match there, so both lists are cut down to the first.
        while (Biome.size() > 1)
            Biome.pop_back();
        while (BiomeList.size() > 1)
            BiomeList.pop_back();
    }
    AssignRarityCategories();
    if (UseSpawnIDs == UseSpawnIDsEnum::Yes) BuildSpawnIDPanel();
    if (PlayerTransformType == PlayerTransformTypeEnum::Instantiated) {
        // Gives the code that creates the player a moment to do so before it is looked up by name.
        co_await Wait(0.1f);
        GameObject* player = GameObject::Find(PlayerTransformName);
        m_PlayerObject = player ? player->transform() : nullptr;
        if (!player) {
            m_TerrainInfo = nullptr;
            Debug::LogError(kNoPlayer);
        }
    } else if (!m_PlayerObject) {
        m_TerrainInfo = nullptr;
        Debug::LogError(kNoPlayer);
    }
    // StartingAIAmount counts attempts, not copies: a point may be rejected, and one that is taken
    // may bring several copies or none.
    if (m_TerrainInfo)
        for (int i = 0; i < StartingAIAmount; ++i)
            Create();
    // Started even with spawning switched off, since Create still runs its despawn pass then.
    StartCoroutine(SpawnCheck());
}

// Waits before the first attempt, because InitializeQuorl has just made its own.
Routine QuorlSystem::SpawnCheck() {
    for (;;) {
        co_await Wait(m_UpdateTickFrequency);
        Create();
    }
}

// Gives the origin when there is no player, so a caller to whom that matters has to test
// m_PlayerObject itself, as DespawnPass does.
Vector3 QuorlSystem::PlayerPosition() const {
    Transform* player = m_PlayerObject.get();
    return player ? player->position() : Vector3(0.0f);
}

// Leaves the position and the valid flag alone, so the overlay can still show where the dropped
// point was.
void QuorlSystem::Reject(const std::string& reason) {
    lastCandidate_.accepted = false;
    lastCandidate_.reason = reason;
}

// The cap is tested before the attempt, not per copy. The point is drawn from a sphere, but its
// height is replaced by that of the ground, so points bunch towards the player rather than
// spreading evenly over the disc.
void QuorlSystem::Create() {
    if (m_TerrainInfo && m_CurrentSpawnedObjects < m_MaxObjectsToSpawn)
        TryCandidate(PlayerPosition() + Random::insideUnitSphere() * float(m_MaxRadius));
    DespawnPass();
}

// Measures the ground under the point, then runs the checks in order; the first that fails gives
// the reason in lastCandidate_. A point that passes is offered to every biome whose ground
// matches, so one point can bring spawns from several.
void QuorlSystem::TryCandidate(const Vector3& candidate) {
    TerrainInfo* probe = m_TerrainInfo.get();
    if (!probe) return;
    // Taken once per candidate, so the attempts made through AttemptSpawn for this point judge by
    // the same view.
    view_ = Utility::ClearView::Current();
    const int refusedBefore = refusedInView_;
    {
        const Vector3 player = PlayerPosition();
        m_PositionToSpawn = candidate;
        // The probe starts 50 units above the player, not above the candidate: with the player at
        // height 12 it measures from 62.
        probe->transform()->SetPosition(Vector3(m_PositionToSpawn.x, player.y + 50.0f, m_PositionToSpawn.z));
        probe->UpdateTerrainInfo();
        const Vector3 probed = probe->transform()->position();
        if (TerrainType == TerrainTypeEnum::HeightmapTerrain) {
            Terrain* ground = probe->terrain.get();
            m_ReceivedHeight.y = ground ? ground->SampleHeight(m_PositionToSpawn) : probe->height;
        } else {
            m_ReceivedHeight.y = probe->height;
        }
        // x and z are read back from the probe after its update, while the height comes from the
        // terrain itself or, on a mesh, from what the probe measured.
        m_PositionToSpawn = Vector3(probed.x, m_ReceivedHeight.y, probed.z);
        lastCandidate_.valid = true;
        lastCandidate_.position = m_PositionToSpawn;
        const float d = glm::distance(player, m_PositionToSpawn);
        // Measured in three dimensions, so a point on a cliff high above the player can pass
        // though it is close on the map.
        if (d < float(m_MinRadius)) {
            Reject("nearer than the minimum radius");
        } else if (UseLayerDetection == UseLayerDetectionEnum::Yes &&
                   Physics::CheckSphere(m_PositionToSpawn, float(AILayerMaskDectectionDistance),
                                        AILayerMask)) {
            Reject("crowded");
        } else if (probe->positionInvalid) {
            Reject("no ground");
        } else if (probe->terrainAngle < float(minSteepness) || probe->terrainAngle > float(maxSteepness)) {
            Reject("slope out of range");
        } else {
            if (TerrainType == TerrainTypeEnum::HeightmapTerrain) {
                // Cleared first, so that a surface index outside the layers does not leave the
                // previous point's texture to be matched.
                m_Texture = nullptr;
                if (probe->terrainData) {
                    const auto& layers = probe->terrainData->terrainLayers();
                    if (probe->surfaceIndex >= 0 && size_t(probe->surfaceIndex) < layers.size())
                        m_Texture = layers[size_t(probe->surfaceIndex)].diffuseTexture;
                }
            }
            const size_t before = registrySize();
            int biomes = 0;
            for (size_t i = 0; i < Biome.size(); ++i) {
                const QuorlClass& b = Biome[i];
                const bool matches = TerrainType == TerrainTypeEnum::MeshTerrain ||
                                     std::find(b.TerrainTextures.begin(), b.TerrainTextures.end(),
                                               m_Texture) != b.TerrainTextures.end();
                if (!matches) continue;
                ++biomes;
                // Drawn anew for each matching biome, so two biomes sharing a texture choose their
                // kinds independently.
                const float r = Random::value();
                const float sum = float(b.WildlifeOdds + b.CreaturesOdds + b.NPCOdds);
                // Odds that add up to 0 try no kind.
                if (sum == 0.0f) continue;
                // The chances are laid end to end: odds of 75, 20 and 5 end at 0.75, 0.95 and 1,
                // so a draw of 0.8 tries a creature and 0.97 an NPC.
                const float pw = float(b.WildlifeOdds) / sum, pc = float(b.CreaturesOdds) / sum,
                            pn = float(b.NPCOdds) / sum;
                if (r < pw)
                    Utility::WildlifeSpawning::AttemptWildlifeSpawn(int(i));
                else if (r < pw + pc)
                    Utility::CreatureSpawning::AttemptCreatureSpawn(int(i));
                else if (r < pw + pc + pn)
                    Utility::NPCSpawning::AttemptNPCSpawn(int(i));
            }
            // Passing the ground checks counts as taken, even if no biome matched or the attempts
            // placed nothing.
            lastCandidate_.accepted = true;
            lastCandidate_.reason = biomes == 0 ? "no biome on this ground"
                                                : "placed " + std::to_string(registrySize() - before) +
                                                      " in " + std::to_string(biomes) + " biome(s)";
            // Overrides that when nothing was registered and at least one spawn was refused for
            // being in view during this very call, which is why the earlier count was kept.
            if (registrySize() == before && refusedInView_ > refusedBefore) Reject("in clear view");
        }
    }
}

void QuorlSystem::DespawnPass() {
    // Removals only mark entries, so walking by index is walking a copy of the registry.
    if (registrySize() == 0) return;
    // Without a player the distances below would be taken from the origin, so the pointer itself
    // is tested and live copies are left alone.
    Transform* playerTransform = m_PlayerObject.get();
    const Vector3 player = PlayerPosition();
    const Utility::ClearView view = Utility::ClearView::Current();
    // Holds back Compact, which would move entries under the loop and make it skip some.
    walking_ = true;
    const size_t count = registry_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!registry_[i].live) continue;
        GameObject* object = registry_[i].object.get();
        // The object was destroyed from elsewhere; its entry and its share of the counters still
        // have to go.
        if (!object) {
            DespawnAt(i);
            continue;
        }
        const Vector3 at = object->transform()->position();
        if (!playerTransform || glm::distance(at, player) <= m_DespawnRadius) continue;
        // Left behind, but still in plain sight: it goes once the player looks away or is farther.
        if (object->activeInHierarchy() && view.Sees(at, kBodyRadius)) {
            // Counts every delay, so a copy kept through three passes adds three.
            ++removalsPutOff_;
            continue;
        }
        DespawnAt(i);
    }
    walking_ = false;
    Compact();
}

// An object may be registered once at a time, as the index keeps one position per handle. The
// index is written before the push, when the size is still the new entry's position. The total
// rises here, the record's own counter does not.
void QuorlSystem::Register(GameObject* object, const std::string& spawnId) {
    m_CurrentSpawnedObjects += 1;
    index_[object->handle().Key()] = registry_.size();
    registry_.push_back(Entry{object, spawnId, false, true});
}

// Gives -1 for null, for an unknown object and for a removed entry. The position is good until the
// next RemoveEntry, which may compact the registry.
long QuorlSystem::Find(const GameObject* object) const {
    if (!object) return -1;
    auto it = index_.find(object->handle().Key());
    if (it == index_.end() || !registry_[it->second].live) return -1;
    return long(it->second);
}

float QuorlSystem::GroupReach(const QuorlObject& record) {
    return Utility::SpawnAttempt::GroupReach(record);
}

bool QuorlSystem::IsPopulation(const GameObject* object) {
    QuorlSystem* s = Instance.get();
    return s && s->IsRegistered(object);
}

bool QuorlSystem::IsRegistered(const GameObject* object) const {
    return Find(object) >= 0;
}

// Same order and same skipped holes as SpawnIDList, so entry k of one belongs to entry k of the
// other. A pointer is null where the object was destroyed but its entry has not been cleared yet.
std::vector<GameObject*> QuorlSystem::m_SpawnedObjects() const {
    std::vector<GameObject*> out;
    out.reserve(registrySize());
    for (const Entry& e : registry_)
        if (e.live) out.push_back(e.object.get());
    return out;
}

std::vector<std::string> QuorlSystem::SpawnIDList() const {
    std::vector<std::string> out;
    out.reserve(registrySize());
    for (const Entry& e : registry_)
        if (e.live) out.push_back(e.spawnId);
    return out;
}

// Touches no counter; callers settle those themselves.
void QuorlSystem::RemoveEntry(size_t index) {
    Entry& e = registry_[index];
    // The key comes from the stored handle, not the object, so it also works once the object is
    // destroyed. It must be read before the reference is cleared below.
    index_.erase(e.object.handle().Key());
    e.live = false;
    e.object = nullptr;
    ++holes_;
    if (!walking_) Compact();
}

// With 100 entries, 40 holes are left alone and 50 trigger it; with 40 entries it waits for 32.
void QuorlSystem::Compact() {
    // Holes are squeezed out once they are half the list, so each removal costs O(1) on average.
    if (holes_ < 32 || holes_ * 2 < registry_.size()) return;
    size_t out = 0;
    for (size_t i = 0; i < registry_.size(); ++i) {
        if (!registry_[i].live) continue;
        // Moves live entries down in their old order. The index is rewritten for each of them,
        // moved or not.
        if (out != i) registry_[out] = std::move(registry_[i]);
        index_[registry_[out].object.handle().Key()] = out;
        ++out;
    }
    registry_.resize(out);
    holes_ = 0;
}

void QuorlSystem::LowerEveryMatching(const std::string& id) {
    // A record listed in several biomes (or twice in one) is one kind with one counter: it gave
    // one copy, so it takes one back, however often it is listed.
    std::vector<QuorlObject*> lowered;
    for (size_t b = 0; b < Biome.size() && b < BiomeList.size(); ++b)
        for (auto* list :
             {&BiomeList[b].WildlifeObjects, &BiomeList[b].CreatureObjects, &BiomeList[b].NPCObjects})
            for (auto& slot : *list) {
                QuorlObject* record = slot.get();
                if (!record || record->SpawnID != id) continue;
                if (std::find(lowered.begin(), lowered.end(), record) != lowered.end()) continue;
                lowered.push_back(record);
                record->CurrentPopulation -= 1;
            }
}

// Despawning makes the copy ready for reuse; it does not take it out of the registry, which
// callers do first.
void QuorlSystem::ReturnToPool(GameObject* object) {
    if (!object) return;
    QuorlPool::Despawn(object);
    // In node mode a copy may hang under a parent that is hidden or destroyed later; moving it
    // under the pool object keeps it from sharing that fate.
    if (SpawnType == SpawnTypeEnum::Node) {
        if (GameObject* pool = ObjectPool.get()) object->transform()->SetParent(pool->transform());
    }
}

void QuorlSystem::DespawnAt(size_t index) {
    // A copy, not a reference: RemoveEntry clears the object and may compact the list, and the ID
    // is needed after that.
    const Entry entry = registry_[index];
    GameObject* object = entry.object.get();
    RemoveEntry(index);
    // A creature whose death already gave its population back is not counted out twice.
    if (!entry.released) {
        m_CurrentSpawnedObjects -= 1;
        LowerEveryMatching(entry.spawnId);
    }
    ReturnToPool(object);
}

void QuorlSystem::DespawnObject(GameObject* object) {
    const long index = Find(object);
    if (index < 0) {
        Debug::LogWarning("Quorl: {} is not in the population; nothing to despawn",
                          object ? object->name : std::string("(none)"));
        return;
    }
    DespawnAt(size_t(index));
}

void QuorlSystem::RemoveObject(GameObject* object) {
    if (Find(object) >= 0) {
        DespawnObject(object);
        return;
    }
    Debug::LogWarning("The object {} wasn't created with Quorl - Ignoring Object",
                      object ? object->name : std::string("(none)"));
}

// The entry stays, so the body is still found and taken away by distance later. Just the counters
// are given back now, which makes room for a new spawn while the body lies there.
void QuorlSystem::RemoveObjectFromPopulation(GameObject* object) {
    const long index = Find(object);
    if (index < 0) {
        Debug::LogWarning("Quorl: {} is not in the population; its death is not counted",
                          object ? object->name : std::string("(none)"));
        return;
    }
    Entry& entry = registry_[size_t(index)];
    // Makes a repeated report harmless: a kind at 5 goes to 4 on the first death call, and neither
    // a second call nor the later DespawnAt lowers it again.
    if (entry.released) return;
    entry.released = true;
    m_CurrentSpawnedObjects -= 1;
    ForEachListed(BiomeList, [&](QuorlObject& r) {
        if (r.SpawnID != entry.spawnId) return true;
        r.CurrentPopulation -= 1;
        // Stops at the first match, so a record listed in several biomes loses one, not one per
        // listing.
        return false;
    });
}

// Takes the object out without lowering the total or its record's counter. An object that is not
// registered is still handed to the pool.
void QuorlSystem::RemoveObjectNoPop(GameObject* object) {
    // Looks the position up again after each removal, since compacting may have shifted it.
    for (long index = Find(object); index >= 0; index = Find(object))
        RemoveEntry(size_t(index));
    ReturnToPool(object);
}

// The event also reports creatures from outside the population; testing first keeps them from
// raising a warning.
void QuorlSystem::OnCreatureDied(GameObject* creature) {
    if (Find(creature) >= 0) RemoveObjectFromPopulation(creature);
}

// Flips the flag even without a panel, as when its template was not found.
void QuorlSystem::Update() {
    if (UseSpawnIDs == UseSpawnIDsEnum::Yes && Input::GetKeyDown(QuorlSpawnIDKey)) {
        MenuToggle = !MenuToggle;
        if (GameObject* menu = SpawnIDMenu.get()) menu->SetActive(MenuToggle);
    }
}

void QuorlSystem::BuildSpawnIDPanel() {
    GameObject* panelTemplate = Resources::Has("Quorl UI") ? Resources::Load("Quorl UI") : nullptr;
    if (!panelTemplate) {
        Debug::LogError("Quorl: there is no \"Quorl UI\" template; the spawn-by-ID panel is left out");
        return;
    }
    GameObject* panel = Instantiate(panelTemplate);
    InputText = nullptr;
    // The search includes inactive children and goes by object name, so renaming that object in
    // the template leaves InputText null.
    for (Text* text : panel->GetComponentsInChildren<Text>(true))
        if (text->gameObject()->name == "QuorlInputText") {
            InputText = text;
            break;
        }
    if (Button* button = panel->GetComponentInChildren<Button>(true))
        button->onClick.Subscribe(this, &QuorlSystem::GetSpawnIDUI);
    // Adds an event system just when the scene has none of that name, so an existing one is not
    // doubled.
    if (!GameObject::Find("EventSystem") && Resources::Has("QuorlUIEventSystem"))
        Instantiate(Resources::Load("QuorlUIEventSystem"));
    // Hidden after the lookups and the button's subscription are done; Update shows it on the key.
    panel->SetActive(false);
    SpawnIDMenu = panel;
}

void QuorlSystem::GetSpawnIDUI() {
    EnteredSpawnID = InputText ? InputText->text : std::string();
    CreateObjectBySpawnID();
}

void QuorlSystem::SpawnByID(const std::string& id) {
    EnteredSpawnID = id;
    CreateObjectBySpawnID();
}

// Copies made here are instantiated directly, not registered: they ignore the cap, count in no
// record and are not taken back by DespawnPass.
void QuorlSystem::CreateObjectBySpawnID() {
    const Vector3 player = PlayerPosition();
    // The offset is scaled by 10: a point on the unit sphere lands exactly 10 units from the
    // player, one inside it nearer. Records without a template are passed over.
    auto place = [&](QuorlObject* record, const Vector3& offset, bool ground) {
        GameObject* original = record ? record->ObjectToSpawn.get() : nullptr;
        const Quaternion heading = Mathf::Euler(Vector3(0.0f, float(Random::Range(0, 360)), 0.0f));
        if (!original) return;
        GameObject* copy = Instantiate(original, player + offset * 10.0f, heading);
        if (!copy || !ground) return;
        RaycastHit hit;
        // The ray starts 50 above the copy and is 100 long, so it finds ground up to 50 units
        // above or below. Without a hit the copy stays where it was made.
        if (Physics::Raycast(copy->transform()->position() + Vector3(0, 50, 0), Vector3(0, -1, 0), &hit,
                             100.0f, TerrainInfoLayerMask))
            copy->transform()->SetPosition(hit.point);
    };
    // Goes through the records themselves, so a record listed in two biomes gives two copies.
    for (size_t b = 0; b < BiomeList.size(); ++b)
        for (const Ref<QuorlObject>& slot : BiomeList[b].WildlifeObjects)
            if (QuorlObject* record = slot.get(); record && record->SpawnID == EnteredSpawnID)
                place(record, Random::onUnitSphere(), true);
    for (const QuorlClass& b : Biome) {
        auto it = std::find(b.CreaturesSpawnId.begin(), b.CreaturesSpawnId.end(), EnteredSpawnID);
        if (it == b.CreaturesSpawnId.end()) continue;
        // The ID's position picks the record from the parallel list; the bounds test covers an ID
        // list longer than the record list. Only the first match in each biome is used.
        const size_t k = size_t(it - b.CreaturesSpawnId.begin());
        if (k < b.CreaturesToSpawn.size()) place(b.CreaturesToSpawn[k].get(), Random::onUnitSphere(), false);
    }
    for (const QuorlClass& b : Biome) {
        auto it = std::find(b.NPCSpawnId.begin(), b.NPCSpawnId.end(), EnteredSpawnID);
        if (it == b.NPCSpawnId.end()) continue;
        const size_t k = size_t(it - b.NPCSpawnId.begin());
        if (k < b.NPCToSpawn.size()) place(b.NPCToSpawn[k].get(), Random::insideUnitSphere(), false);
    }
}

} // namespace Quorl

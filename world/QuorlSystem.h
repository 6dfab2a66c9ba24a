// QuorlSystem: keeps the world around the player stocked with life. Each cycle it throws a
// candidate point around the player, probes the ground there, and lets every biome whose ground
// layer lies under the point roll a kind (wildlife, creatures, NPCs) and place a group from the
// pool, free or under a spawn node; objects the player has left beyond the despawn radius go
// back to the pool in the same cycle.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Texture2D.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"
#include "world/ClearView.h"
#include "world/PopulationLink.h"
#include "world/QuorlClass.h"
#include "world/QuorlObject.h"
#include "world/SpawnableObjects.h"
#include "world/TerrainInfo.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quorl {

class QuorlSystem final : public engine::Behaviour, public Utility::PopulationLink {
    KES_COMPONENT(QuorlSystem, engine::Behaviour)
public:
    using QuorlObject = Utility::QuorlObject;
    using RecordList = Utility::RecordList;

    static void RegisterMethods(engine::MethodTable& table);

    enum class TerrainTypeEnum : int32_t { HeightmapTerrain = 0, MeshTerrain = 1 };
    enum class UseLayerDetectionEnum : int32_t { Yes = 0, No = 1 };
    enum class UseSpawnIDsEnum : int32_t { Yes = 0, No = 1 };
    enum class PlayerTransformTypeEnum : int32_t { Stardard = 1, Instantiated = 2 };
    enum class SpawnTypeEnum : int32_t { Stardard = 0, Node = 1 };

    // A biome's record lists and its settings, under the names the game reads them by.
    using SpawnableObjects = Utility::SpawnableObjects;
    using QuorlClass = Utility::QuorlClass;

    // Why the last candidate point was taken or dropped (the population overlay shows it).
    struct CandidateReport {
        bool valid = false;
        bool accepted = false;
        engine::Vector3 position{0.0f};
        std::string reason;
    };

    static inline engine::Ref<QuorlSystem> Instance;

    // --- settings ---
    TerrainTypeEnum TerrainType = TerrainTypeEnum::HeightmapTerrain;
    UseLayerDetectionEnum UseLayerDetection = UseLayerDetectionEnum::Yes;
    UseSpawnIDsEnum UseSpawnIDs = UseSpawnIDsEnum::No;
    PlayerTransformTypeEnum PlayerTransformType = PlayerTransformTypeEnum::Stardard;
    SpawnTypeEnum SpawnType = SpawnTypeEnum::Stardard;
    engine::KeyCode QuorlSpawnIDKey = engine::KeyCode::Escape;
    int32_t SpawningOptionsTab = 0;
    float SpawnedHeight = 0.0f;
    engine::Ref<engine::Texture2D> m_Texture;
    int32_t RespawnIterations = 3;
    engine::Ref<engine::GameObject> SpawnNode;
    int32_t SpawnNodeDeactivateDistance = 300;
    engine::Ref<engine::GameObject> ObjectPool;
    engine::Ref<engine::GameObject> CurrentNode;
    engine::Ref<engine::GameObject> ChildrenHolder;
    float SpawnNodeUpdateFrequency = 1.0f;
    int TerrainInfoLayerMask = 0;
    int AILayerMask = 0;
    int32_t AILayerMaskDectectionDistance = 100;
    float m_UpdateTickFrequency = 1.0f;
    glm::vec4 MinSpawnRadiusColor{255 / 255.0f, 0.0f, 0.0f, 25 / 255.0f};
    glm::vec4 MaxSpawnRadiusColor{0.0f, 233 / 255.0f, 11 / 255.0f, 25 / 255.0f};
    glm::vec4 DespawnRadiusColor{0.0f, 76 / 255.0f, 1.0f, 25 / 255.0f};
    engine::Ref<engine::Transform> m_PlayerObject;
    int32_t StartingAIAmount = 10;
    int32_t m_CurrentSpawnedObjects = 0;
    int32_t m_MaxObjectsToSpawn = 20;
    int32_t m_MinRadius = 150;
    int32_t m_MaxRadius = 300;
    float m_DespawnRadius = 450.0f;
    // The game's own setting beside the package's: whether the player may hunt the wildlife here.
    bool WildlifeHuntable = false;

    // --- run-time state ---
    engine::Ref<Utility::TerrainInfo> m_TerrainInfo;
    engine::Ref<engine::GameObject> m_InstancedChecker;
    engine::Vector3 m_PositionToSpawn{0.0f};
    engine::Vector3 m_ReceivedHeight{0.0f};
    int32_t minSteepness = 0;
    int32_t maxSteepness = 40;
    int32_t GroupAmount = 0;
    int32_t TabNumberTop = 0, CategoryTabNumber = 0;
    std::string PlayerTransformName = "Enter Player Name";
    std::string SpawnIDsFilePath = "D:/QuorlSpawnIDs.txt", SpawnIDsFileName = "QuorlSpawnIDs";
    std::vector<std::string> SpawnIDs;
    std::string EnteredSpawnID;
    int32_t ObjectsPlaceInList = 0;
    bool writeSpawnIDsToTxtFile = false;
    engine::Ref<engine::Text> InputText;
    bool SpawnIDSystem = false;
    engine::Ref<engine::GameObject> SpawnIDMenu;
    bool MenuToggle = false;
    bool ObjectSkipped = false;
    engine::Ref<engine::GameObject> m_InstancedObject;
    std::vector<SpawnableObjects> BiomeList;
    std::vector<QuorlClass> Biome;

    // The registry: live spawned objects and the SpawnID of each, in placement order.
    std::vector<engine::GameObject*> m_SpawnedObjects() const;
    std::vector<std::string> SpawnIDList() const;
    size_t registrySize() const { return registry_.size() - holes_; }
    bool IsRegistered(const engine::GameObject* object) const;
    const CandidateReport& lastCandidate() const { return lastCandidate_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    engine::Routine InitializeQuorl();
    engine::Routine SpawnCheck();
    void AssignRarityCategories();
    void Create();
    // The two halves of a cycle: one candidate point (probe, tests, kind roll and attempts), and
    // the despawn pass.
    void TryCandidate(const engine::Vector3& candidate);
    void DespawnPass();

    void DespawnObject(engine::GameObject* object);
    void RemoveObject(engine::GameObject* object);
    void RemoveObjectFromPopulation(engine::GameObject* object);
    void RemoveObjectNoPop(engine::GameObject* object);

    // The spawn-by-ID panel.
    void SpawnByID(const std::string& id);
    void GetSpawnIDUI();
    void CreateObjectBySpawnID();

    // The player's position; the origin when there is no player.
    engine::Vector3 PlayerPosition() const;

    // Whether `object` is one of the live population's (a mission's animals never are).
    static bool IsPopulation(const engine::GameObject* object);
    // How far around its centre a spawned body reaches, for the clear-view tests.
    static constexpr float kBodyRadius = Utility::ClearView::kBodyRadius;
    // How far from its candidate point a group of `record` may reach when placed: its scatter (up
    // to GroupSpawnRadius on each of x and z), the extra height of birds and fish, and a body.
    static float GroupReach(const QuorlObject& record);
    // Groups not placed because the player would have seen them appear, and removals put off
    // because the object was in clear view (both since start).
    int refusedInView() const { return refusedInView_; }
    int removalsPutOff() const { return removalsPutOff_; }

    // What its helpers reach it through.
    int GroundLayerMask() const override { return TerrainInfoLayerMask; }
    void AttemptSpawn(const Utility::SpawnKind& kind, int biome) override;

private:
    struct Entry {
        engine::Ref<engine::GameObject> object;
        std::string spawnId;
        // Its population was already given back by RemoveObjectFromPopulation.
        bool released = false;
        bool live = true;
    };

    void StartUp();
    void BuildSpawnIDPanel();
    void OnCreatureDied(engine::GameObject* creature);
    void Register(engine::GameObject* object, const std::string& spawnId);
    // Index of the object's registry entry, or -1.
    long Find(const engine::GameObject* object) const;
    void RemoveEntry(size_t index);
    void ReturnToPool(engine::GameObject* object);
    void DespawnAt(size_t index);
    void Compact();
    void Reject(const std::string& reason);
    void LowerEveryMatching(const std::string& id);

    std::vector<Entry> registry_;
    std::unordered_map<uint64_t, size_t> index_;
    size_t holes_ = 0;
    bool walking_ = false;
    CandidateReport lastCandidate_;
    // The player's view for the cycle under way.
    Utility::ClearView view_;
    int refusedInView_ = 0;
    int removalsPutOff_ = 0;
};

} // namespace Quorl

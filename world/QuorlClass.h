// QuorlClass: one biome of the population system: its ground layers, its spawn nodes, the odds of
// each kind, the rarity lists, and the last choice of each kind.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Texture2D.h"
#include "world/QuorlObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Quorl::Utility {

// Plain data that QuorlSystem reads by index: Biome[i] goes with BiomeList[i]. TerrainTextures
// decide whether a candidate point belongs to the biome, and the three odds then choose which kind
// to try there. AssignRarityCategories sorts the records of BiomeList[i] into the rarity lists.
struct QuorlClass {
    std::vector<engine::Ref<engine::GameObject>> WildlifeSpawnNodes;
    glm::vec4 BiomeColor{1.0f};
    std::string CategoryName = "New Biome";
    bool collapse = false;
    std::vector<engine::Ref<engine::Texture2D>> TerrainTextures;
    engine::Ref<engine::Texture2D> BiomeIcon;
    RecordList WildlifeToSpawn;
    // The three odds are weights against their own sum, so they need not add up to 100: 75, 20 and
    // 5 give the same chances as 15, 4 and 1.
    int32_t WildlifeOdds = 75;
    RecordList CommonWildlife, UncommonWildlife, RareWildlife, UltraRareWildlife;
    std::vector<std::string> WildlifeSpawnId;
    int32_t WildlifeGenerationType = 1;
    int32_t WildlifeCounter = 0;
    engine::Ref<QuorlObject> WildlifeObjectToSpawn;
    RecordList CreaturesToSpawn;
    int32_t CreaturesOdds = 20;
    RecordList CommonCreatures, UncommonCreatures, RareCreatures, UltraRareCreatures;
    // Entry k is the ID of entry k in CreaturesToSpawn, so the two must keep the same order.
    std::vector<std::string> CreaturesSpawnId;
    int32_t CreaturesGenerationType = 1;
    int32_t CreaturesCounter = 0;
    engine::Ref<QuorlObject> CreaturesObjectToSpawn;
    RecordList NPCToSpawn;
    int32_t NPCOdds = 5;
    RecordList CommonNPC, UncommonNPC, RareNPC, UltraRareNPC;
    std::vector<std::string> NPCSpawnId;
    int32_t NPCGenerationType = 1;
    int32_t NPCCounter = 0;
    engine::Ref<QuorlObject> NPCObjectToSpawn;
    int32_t TabNumber = 0;
    int32_t RandomObject = 0;
};

} // namespace Quorl::Utility

// QuorlObject: the spawn settings of one spawnable kind (template, group size, population cap,
// height rules, rarity). One record is shared by every biome list that names it, and so is its
// live counter.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorl::Utility {

class QuorlObject final : public engine::Object {
public:
    enum class YesNoEnum : int32_t { Yes = 0, No = 1 };
    enum class RarityEnum : int32_t { Common = 0, Uncommon = 1, Rare = 2, UltraRare = 3 };
    enum class HeightTypeEnum : int32_t { Land = 1, Air = 2, Water = 3 };

    QuorlObject() : engine::Object("QuorlObject") {}
    const char* GetTypeName() const override { return "QuorlObject"; }

    std::string ObjectName = "New Object";
    engine::Ref<engine::Texture2D> QuorlObjectIcon;
    engine::Ref<engine::GameObject> ObjectToSpawn;
    std::string SpawnID;
    float SpawnYOffset = 0.0f;
    int32_t MinSpawnHeight = 0;
    int32_t MaxSpawnHeight = 1;
    int32_t GroupSpawnRadius = 50;
    int32_t MinGroupAmount = 1;
    int32_t MaxGroupAmount = 3;
    int32_t CurrentPopulation = 0;
    int32_t MaxPopulation = 5;
    int32_t MinSpawnElevation = 0;
    int32_t MaxSpawnElevation = 1000;
    YesNoEnum GroupSpawning = YesNoEnum::No;
    YesNoEnum UseQuorlObjectIcon = YesNoEnum::No;
    RarityEnum Rarity = RarityEnum::Common;
    HeightTypeEnum HeightType = HeightTypeEnum::Land;
};

// A list of records, as the biomes hold them.
using RecordList = std::vector<engine::Ref<QuorlObject>>;

} // namespace Quorl::Utility

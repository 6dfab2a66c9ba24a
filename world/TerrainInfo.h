// TerrainInfo: the population system's ground probe. Moved to a point, it casts down onto the
// ground, settles there and measures the height, the slope and (on heightmap terrain) the dominant
// ground layer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorl::Utility {

class TerrainInfo final : public engine::Behaviour {
    KES_COMPONENT(TerrainInfo, engine::Behaviour)
public:
    enum class TerrainTypeEnum : int32_t { HeightmapTerrain = 0, MeshTerrain = 1 };

    int32_t surfaceIndex = 0;
    engine::Ref<engine::Terrain> terrain;
    std::shared_ptr<engine::TerrainData> terrainData;
    engine::Vector3 terrainPos{0.0f};
    engine::RaycastHit hit;
    float height = 0.0f;
    bool positionInvalid = false;
    float terrainAngle = 0.0f;
    engine::Vector2 normalizedPos{0.0f};
    TerrainTypeEnum TerrainType = TerrainTypeEnum::HeightmapTerrain;

    void UpdateTerrainInfo();
    std::vector<float> GetTextureBlend(const engine::Vector3& position) const;
    int32_t GetDominateTexture(const engine::Vector3& position) const;
};

} // namespace Quorl::Utility

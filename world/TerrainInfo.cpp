/*
 * Measures the ground under the probe and settles the probe on it. UpdateTerrainInfo casts a ray
 * down, then takes mesh ground from the hit itself or heightmap ground from the terrain component
 * that was struck. A failed cast sets positionInvalid and leaves the earlier height and angle in
 * place, so that flag has to be read first.
 */
#include "world/TerrainInfo.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "world/PopulationLink.h"

#include <glm/gtx/vector_angle.hpp>

#include <cmath>

using namespace engine;

namespace Quorl::Utility {

void TerrainInfo::UpdateTerrainInfo() {
    const Vector3 at = transform()->position();
    const PopulationLink* system = PopulationLink::Current();
    const int mask = system ? system->GroundLayerMask() : 0;
    hit = RaycastHit{};
    // The ray starts 100 above the probe and runs 200 down: at y = 20 it covers 120 to -80.
    const bool struck = Physics::Raycast(at + Vector3(0, 100, 0), Vector3(0, -1, 0), &hit, 200.0f, mask);
    if (TerrainType == TerrainTypeEnum::MeshTerrain) {
        if (!struck) {
            positionInvalid = true;
            return;
        }
        positionInvalid = false;
        transform()->SetPosition(Vector3(at.x, hit.point.y, at.z));
        height = hit.point.y;
        const Vector3 n = glm::length(hit.normal) > 0.0f ? glm::normalize(hit.normal) : Vector3(0, 1, 0);
        // The clamp keeps rounding from pushing the dot product outside acos's range; level ground
        // gives 0 degrees, a vertical face 90.
        terrainAngle = glm::degrees(std::acos(glm::clamp(glm::dot(n, Vector3(0, 1, 0)), -1.0f, 1.0f)));
        return;
    }
    GameObject* struckObject = struck ? hit.gameObject() : nullptr;
    Terrain* found = struckObject ? struckObject->GetComponent<Terrain>() : nullptr;
    if (!found || !found->terrainData) {
        positionInvalid = true;
        return;
    }
    positionInvalid = false;
    terrain = found;
    terrainData = found->terrainData;
    height = found->SampleHeight(at);
    transform()->SetPosition(Vector3(at.x, height, at.z));
    terrainPos = found->GetPosition();
    // GetTextureBlend reads terrainData and terrainPos, so both must be set before this call.
    surfaceIndex = GetDominateTexture(transform()->position());
    const Vector3 size = terrainData->size();
    normalizedPos = Vector2((at.x - terrainPos.x) / size.x, (at.z - terrainPos.z) / size.z);
    terrainAngle = terrainData->GetSteepness(normalizedPos.x, normalizedPos.y);
}

std::vector<float> TerrainInfo::GetTextureBlend(const Vector3& position) const {
    if (!terrainData) return {};
    const Vector3 size = terrainData->size();
    // With terrain starting at x = -500, size 1000 and 512 columns, x = 0 gives 0.5 * 512 = column
    // 256.
    const int column = int((position.x - terrainPos.x) / size.x * float(terrainData->alphamapWidth()));
    const int row = int((position.z - terrainPos.z) / size.z * float(terrainData->alphamapHeight()));
    const Alphamap block = terrainData->GetAlphamaps(column, row, 1, 1);
    std::vector<float> weights(size_t(block.layers), 0.0f);
    for (int layer = 0; layer < block.layers; ++layer)
        weights[size_t(layer)] = block(0, 0, layer);
    return weights;
}

int32_t TerrainInfo::GetDominateTexture(const Vector3& position) const {
    const std::vector<float> weights = GetTextureBlend(position);
    float best = 0.0f;
    int32_t index = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // A tie keeps the lower layer: {0.2, 0.4, 0.4} gives 1. An empty blend gives 0.
        if (weights[i] > best) {
            best = weights[i];
            index = int32_t(i);
        }
    }
    return index;
}

} // namespace Quorl::Utility

// TerrainCollider: the terrain's surface as a Bullet heightfield, the same triangles that
// TerrainData interpolates. Uses the Terrain's data on its object unless given its own.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/terrain/TerrainData.h"

#include <memory>

namespace engine {

class TerrainCollider final : public Collider {
    KES_COMPONENT(TerrainCollider, Collider)
public:
    std::shared_ptr<TerrainData> terrainData;

    ShapeKey shapeKey(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
    Vector3 shapeOrigin(const Vector3& lossyScale) const override;

private:
    const TerrainData* data() const;
};

} // namespace engine

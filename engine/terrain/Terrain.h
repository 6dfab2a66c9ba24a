// Terrain: places a TerrainData in the world at its object's position (terrains do not rotate or
// scale). Outside a headless run it paints its mesh with the blended layer colours.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/terrain/TerrainData.h"

#include <memory>
#include <vector>

namespace engine {

class Terrain final : public Behaviour {
    KES_COMPONENT(Terrain, Behaviour)
public:
    std::shared_ptr<TerrainData> terrainData;
    // Grid samples per mesh vertex when drawn (1: every sample).
    int meshStep = 2;
    // Build the coloured mesh when the game has a window.
    bool drawMesh = true;

    // The first enabled terrain of the loaded scenes, or null.
    static Terrain* activeTerrain();
    static const std::vector<Terrain*>& activeTerrains();

    Vector3 GetPosition() const;
    // Height of the surface under a world position, above the terrain's origin (y not read).
    float SampleHeight(const Vector3& worldPosition) const;
    // World position as 0..1 across the terrain's width and length.
    Vector2 NormalizedPosition(const Vector3& worldPosition) const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool meshBuilt_ = false;
};

} // namespace engine

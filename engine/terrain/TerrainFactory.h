// TerrainFactory: turns a generated terrain into engine objects on the main thread: the
// TerrainData with its layers (each with its own texture object), and the terrain object with its
// collider.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainGenerator.h"

#include <memory>
#include <string>

namespace engine {

class TerrainFactory {
public:
    static std::shared_ptr<TerrainData> CreateData(const GeneratedTerrain& generated);
    // A terrain object at `position` on `layer` with a Terrain and a TerrainCollider.
    static GameObject* CreateTerrainObject(const std::string& name, std::shared_ptr<TerrainData> data,
                                           const Vector3& position, int layer);
    // The texture object of a generated layer ("Terrain Grass" and so on), made once per run.
    static Texture2D* LayerTexture(int layer);
    static glm::vec4 LayerTint(int layer);
};

} // namespace engine

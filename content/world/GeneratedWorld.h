// GeneratedWorld: an open world made from a seed: the generated terrain, its rocks and trees as
// static colliders (drawn merged, by area), the water, and the navmesh baked from all of it. The
// preparation is pure data for a scene's loading thread; the build makes the objects.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshData.h"
#include "engine/terrain/TerrainGenerator.h"

#include <functional>
#include <memory>

namespace content {

struct WorldPreparation {
    engine::GeneratedTerrain terrain;
    std::shared_ptr<engine::NavMeshData> navmesh;
};

class GeneratedWorld {
public:
    // The navmesh settings every generated world uses (animal-sized agents).
    static engine::NavMeshBuildSettings NavSettings();
    // Terrain and prop obstacles as navmesh input; the props are the boxes their colliders fill.
    static engine::NavMeshBuildInput NavInput(const engine::GeneratedTerrain& terrain,
                                              const glm::vec3& origin);
    // Generation, then the bake; `progress` gets 0..1 (generation is the first fifth).
    static WorldPreparation Prepare(uint32_t seed, const engine::TerrainGeneratorSettings& settings,
                                    const std::function<void(float)>& progress = {});
    // The terrain object (returned), the props, the water, and the navmesh made the scene's. The
    // terrain's corner is at `origin`.
    static engine::GameObject* Build(const WorldPreparation& prepared,
                                     const glm::vec3& origin = glm::vec3(0.0f));
};

} // namespace content

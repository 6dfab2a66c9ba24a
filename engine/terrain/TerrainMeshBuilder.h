// TerrainMeshBuilder: the drawable surface of a terrain, in chunks, each vertex painted with the
// colours of the texture layers blended by their weights.
#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/terrain/TerrainData.h"

#include <vector>

namespace engine {

class TerrainMeshBuilder {
public:
    // Meshes in the terrain's own space; `step` grid samples per vertex, `chunkCells` cells per side.
    static std::vector<Mesh> Build(const TerrainData& data, int step = 2, int chunkCells = 32);
    // The blended layer colour at grid sample (x, z).
    static glm::vec4 ColorAt(const TerrainData& data, int x, int z);
};

} // namespace engine

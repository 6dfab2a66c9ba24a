// WaterSurface: the mesh of a generated world's water: cells only where the water lies over the
// ground, each vertex coloured by the depth beneath it, clear and pale in the shallows (the fish
// and the bottom show through), deep blue and nearly opaque further out, with a band of foam
// where the water meets the shore. Drawn blended, it needs its renderer in the transparent pass.
#pragma once

#include "engine/graphics/Mesh.h"

namespace engine {
struct GeneratedTerrain;
}

namespace content {

class WaterSurface {
public:
    // The surface at the terrain's water level, in the terrain's own units, cut into `cell` metre
    // squares (none where the ground stands above the water).
    static engine::Mesh Build(const engine::GeneratedTerrain& terrain, float cell = 2.0f);
    // The colour (with alpha) of water `depth` metres deep.
    static glm::vec4 ColorAt(float depth);
};

} // namespace content

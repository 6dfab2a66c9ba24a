// TerrainLayer: one ground texture of a terrain; the weight grid says how much of it shows where.
#pragma once

#include "engine/core/Ref.h"
#include "engine/graphics/Texture2D.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

struct TerrainLayer {
    std::string name;
    // The texture object that identifies the layer (biomes name their ground by it).
    Ref<Texture2D> diffuseTexture;
    // World size of one repeat of the texture.
    glm::vec2 tileSize{8.0f, 8.0f};
    // Colour the terrain mesh is painted with where this layer shows.
    glm::vec4 tint{1.0f};
};

} // namespace engine

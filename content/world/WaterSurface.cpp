/*
 * Makes a flat grid mesh at the terrain's water level, leaving out cells whose corners are all
 * dry. The depth at each vertex picks its colour and opacity through ColorAt, so the shore shows
 * without a texture.
 */
#include "content/world/WaterSurface.h"

#include "engine/terrain/TerrainGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

using namespace engine;

namespace content {

// Foam blends to shallow over the first 0.15 of depth, then to deep by 3.15. A depth of 1.65 is
// halfway, with alpha 0.625; dry corners have negative depth and clamp to foam.
glm::vec4 WaterSurface::ColorAt(float depth) {
    const glm::vec4 foam(0.82f, 0.9f, 0.92f, 0.6f);
    const glm::vec4 shallow(0.26f, 0.5f, 0.56f, 0.32f);
    const glm::vec4 deep(0.06f, 0.19f, 0.34f, 0.93f);
    if (depth < 0.15f) return glm::mix(foam, shallow, std::clamp(depth / 0.15f, 0.0f, 1.0f));
    return glm::mix(shallow, deep, std::clamp((depth - 0.15f) / 3.0f, 0.0f, 1.0f));
}

Mesh WaterSurface::Build(const GeneratedTerrain& terrain, float cell) {
    Mesh m;
    const float level = terrain.settings.waterLevel;
    const int nx = int(std::ceil(terrain.settings.size.x / cell)),
              nz = int(std::ceil(terrain.settings.size.z / cell));
    // Clamps the last row to the terrain's edge: size 100 with cell 30 gives corners at 0, 30, 60,
    // 90 and 100.
    auto corner = [&](int i, int j) {
        return glm::vec2(std::min(float(i) * cell, terrain.settings.size.x),
                         std::min(float(j) * cell, terrain.settings.size.z));
    };
    // One vertex per grid corner used, shared by the cells around it.
    std::map<std::pair<int, int>, uint32_t> made;
    auto vertex = [&](int i, int j) {
        // The size before the push is the new vertex's index; a known corner keeps its old one.
        auto [it, fresh] = made.try_emplace({i, j}, uint32_t(m.vertices.size()));
        if (fresh) {
            const glm::vec2 p = corner(i, j);
            Vertex v;
            v.position = glm::vec3(p.x, level, p.y);
            v.normal = glm::vec3(0.0f, 1.0f, 0.0f);
            v.color = ColorAt(level - terrain.HeightAt(p.x, p.y));
            m.vertices.push_back(v);
        }
        return it->second;
    };
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // A cell is drawn when the ground dips below the surface at any of its corners.
            bool wet = false;
            for (int k = 0; k < 4 && !wet; ++k) {
                // The two bits of k step through the cell's four corners.
                const glm::vec2 p = corner(i + (k & 1), j + (k >> 1));
                wet = terrain.HeightAt(p.x, p.y) < level;
            }
            if (!wet) continue;
            const uint32_t a = vertex(i, j), b = vertex(i + 1, j), c = vertex(i, j + 1),
                           d = vertex(i + 1, j + 1);
            // Counter-clockwise seen from above.
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

} // namespace content

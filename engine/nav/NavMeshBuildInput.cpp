/*
 * Collects the bake's geometry in flat arrays. Walkable boxes become twelve triangles, while
 * unwalkable ones are kept as eight corners for the baker to cut out.
 */
#include "engine/nav/NavMeshBuildInput.h"

#include <algorithm>
#include <iterator>

namespace engine {

void NavMeshBuildInput::AddTerrain(const std::vector<float>& normalizedHeights, int resolution,
                                   const glm::vec3& size, const glm::vec3& origin, float waterLevel) {
    TerrainGrid grid;
    grid.resolution = resolution;
    grid.size = size;
    grid.origin = origin;
    grid.waterLevel = waterLevel;
    grid.heights.resize(normalizedHeights.size());
    // A height of 0.25 with size.y = 200 is stored as 50; origin.y is not added here.
    for (size_t i = 0; i < normalizedHeights.size(); ++i)
        grid.heights[i] = normalizedHeights[i] * size.y;
    terrains.push_back(std::move(grid));
}

void NavMeshBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                    bool isWalkable) {
    // Vertices are not shared between triangles, so the indices follow from the count before the
    // insert. walkable must grow by one entry per triangle.
    int base = int(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavMeshBuildInput::AddBox(const glm::vec3& center, const glm::vec3& h, const glm::quat& rotation,
                               bool isWalkable) {
    glm::vec3 c[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: corner 5 is +x, -y, +z. The face table
        // below depends on this numbering.
        glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = center + rotation * local;
    }
    if (!isWalkable) {
        Obstacle o;
        std::copy(std::begin(c), std::end(c), o.corners);
        obstacles.push_back(o);
        return;
    }
    // Faces wound counter-clockwise seen from outside (Recast takes the upward ones as floor).
    static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (auto& f : faces) {
        AddTriangle(c[f[0]], c[f[1]], c[f[2]], isWalkable);
        AddTriangle(c[f[0]], c[f[2]], c[f[3]], isWalkable);
    }
}

} // namespace engine

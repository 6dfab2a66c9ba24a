// NavMeshBuildInput: the walkable world handed to the navmesh bake: terrain grids and triangle
// meshes (static obstacles). Plain data, so a loading thread can bake it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    // Highest ledge an agent steps up or down.
    float agentClimb = 0.6f;
    // Steepest walkable ground, degrees.
    float agentSlope = 45.0f;
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
    // Cells per tile side; tiles bake in parallel.
    int tileSize = 128;
    float minRegionArea = 8.0f;
    float mergeRegionArea = 20.0f;
    float maxEdgeLength = 12.0f;
    float maxEdgeError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
    // Worker threads for the tiles; 0 uses every CPU the process may run on.
    int threads = 0;
};

struct NavMeshBuildInput {
    struct TerrainGrid {
        std::vector<float> heights; // world units above origin.y, row by row (z)
        int resolution = 0;
        glm::vec3 size{0.0f};
        glm::vec3 origin{0.0f};
        // Ground lower than this (world y) is left out (deep water).
        float waterLevel = -std::numeric_limits<float>::infinity();
    };
    std::vector<TerrainGrid> terrains;
    // Extra triangles in world space; `walkable` false marks obstacles that nothing may stand on.
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<uint8_t> walkable; // one per triangle
    // Solid volumes nothing may stand in or walk through: the corners of each box.
    struct Obstacle {
        glm::vec3 corners[8];
    };
    std::vector<Obstacle> obstacles;

    void AddTerrain(const std::vector<float>& normalizedHeights, int resolution, const glm::vec3& size,
                    const glm::vec3& origin, float waterLevel = -std::numeric_limits<float>::infinity());
    // An oriented box. Unwalkable boxes (rocks, trunks, walls) are solid obstacles; walkable
    // ones are surfaces to stand on (their top).
    void AddBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                bool walkable = false);
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool walkable);
    bool empty() const { return terrains.empty() && triangles.empty() && obstacles.empty(); }
};

} // namespace engine

// NavMeshData: a baked navigation mesh (Detour tiles) with what it was baked from.
#pragma once

#include "engine/nav/NavMeshBuildInput.h"

#include <memory>

class dtNavMesh;

namespace engine {

class NavMeshData {
public:
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* navMesh() const { return mesh_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    glm::vec3 boundsMin() const { return boundsMin_; }
    glm::vec3 boundsMax() const { return boundsMax_; }
    int tileCount() const { return tiles_; }
    int polygonCount() const { return polygons_; }
    // Wall-clock seconds the bake (or the load from the cache) took.
    double bakeSeconds() const { return bakeSeconds_; }
    // Whether it came from the navmesh cache rather than a bake.
    bool fromCache() const { return fromCache_; }

private:
    friend class NavMeshBuilder;
    friend class NavMeshCache;
    dtNavMesh* mesh_ = nullptr;
    NavMeshBuildSettings settings_;
    glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
    int tiles_ = 0;
    int polygons_ = 0;
    double bakeSeconds_ = 0.0;
    bool fromCache_ = false;
};

} // namespace engine

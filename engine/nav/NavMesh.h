// NavMesh: the navigation mesh of the loaded scenes and queries on it.
#pragma once

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"

#include <memory>

namespace engine {

class NavMesh {
public:
    // Makes `data` the scene's navmesh (one at a time); agents join it at their next update.
    // It is removed when the active scene unloads.
    static void AddNavMeshData(std::shared_ptr<NavMeshData> data);
    static void RemoveAllNavMeshData();
    static std::shared_ptr<NavMeshData> data();

    // The nearest point of the mesh within maxDistance of `position`.
    static bool SamplePosition(const glm::vec3& position, NavMeshHit* hit, float maxDistance);
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath* path);
};

} // namespace engine

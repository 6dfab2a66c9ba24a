// NavMeshPath: a path over the navmesh as corner points, with whether it reaches its target.
#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    PathComplete, // reaches the target
    PathPartial,  // ends as near the target as the mesh allows
    PathInvalid,  // no path: the start or the target is not on the mesh
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;
    float Length() const;
};

// Where a point was found on the navmesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

} // namespace engine

/*
 * Forwards the navmesh calls to the one NavMeshSystem, which holds the data; SamplePosition adds a
 * distance check of its own.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshSystem.h"

namespace engine {

void NavMesh::AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    NavMeshSystem::Get().SetData(std::move(data));
}

void NavMesh::RemoveAllNavMeshData() {
    NavMeshSystem::Get().SetData(nullptr);
}

std::shared_ptr<NavMeshData> NavMesh::data() {
    return NavMeshSystem::Get().data();
}

bool NavMesh::SamplePosition(const glm::vec3& position, NavMeshHit* hit, float maxDistance) {
    glm::vec3 found;
    glm::vec3 extents(maxDistance);
    bool ok = NavMeshSystem::Get().SamplePosition(position, extents, &found, nullptr);
    // A point within maxDistance on each axis can still be too far: with 1, an offset of (0.9, 0,
    // 0.9) is 1.27 away and is refused.
    if (ok) ok = glm::length(found - position) <= maxDistance;
    if (hit) {
        hit->hit = ok;
        hit->position = ok ? found : position;
        hit->distance = ok ? glm::length(found - position) : 0.0f;
    }
    return ok;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath* path) {
    return NavMeshSystem::Get().CalculatePath(from, to, path);
}

} // namespace engine

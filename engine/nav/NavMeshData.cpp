/*
 * Owns the Detour mesh and frees it together with the object.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMesh.h>

namespace engine {

NavMeshData::NavMeshData() = default;

NavMeshData::~NavMeshData() {
    dtFreeNavMesh(mesh_);
}

} // namespace engine

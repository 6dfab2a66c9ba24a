// NavMeshBuilder: bakes a tiled navmesh with Recast from terrains and static obstacles. The bake
// itself touches no engine object, so scenes run it in their loading step on a worker thread.
#pragma once

#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshData.h"

#include <functional>
#include <memory>

namespace engine {

class NavMeshBuilder {
public:
    // Null when there is nothing to bake or every tile came out empty.
    static std::shared_ptr<NavMeshData> Build(const NavMeshBuildInput& input,
                                              const NavMeshBuildSettings& settings,
                                              const std::function<void(float)>& progress = {});
    // The loaded scenes' terrains and static solid colliders (main thread).
    static NavMeshBuildInput CollectSources(int layerMask = ~0);
};

} // namespace engine

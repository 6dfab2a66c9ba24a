// NavMeshOverlay: draws the scene's navmesh over the world while toggled on with F9, as a mesh
// lifted a little above the ground, each polygon in its own shade.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Mesh.h"

#include <cstdint>

namespace engine {

class NavMeshData;

class NavMeshOverlay final : public Behaviour {
    KES_COMPONENT(NavMeshOverlay, Behaviour)
public:
    bool visible = false;
    float lift = 0.15f;

    void Update() override;
    // The overlay's mesh for a navmesh (detail triangles), for tools and tests.
    static Mesh BuildMesh(const NavMeshData& data, float lift);

private:
    Ref<GameObject> shown_;
    uint64_t builtVersion_ = 0;
};

} // namespace engine

/*
 * Draws the navmesh as a coloured debug mesh that F9 shows and hides. Update compares the nav
 * system's version with the one last built, calls BuildMesh only when they differ or no overlay
 * exists, and otherwise just switches the object on or off.
 */
#include "engine/nav/NavMeshOverlay.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/runtime/Objects.h"

#include <DetourNavMesh.h>

namespace engine {

Mesh NavMeshOverlay::BuildMesh(const NavMeshData& data, float lift) {
    Mesh mesh;
    const dtNavMesh* nav = data.navMesh();
    if (!nav) return mesh;
    for (int t = 0; t < nav->getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav->getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points, with no surface to draw.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            // Varies brightness in five steps from 0.75 to 1 to help tell polygons apart: p=1, t=0
            // gives 7 % 5 = 2, so 0.875.
            float shade = 0.75f + 0.25f * float((p * 7 + t * 3) % 5) / 4.0f;
            glm::vec4 color(0.15f * shade, 0.55f * shade, 0.95f * shade, 1.0f);
            for (int k = 0; k < detail.triCount; ++k) {
                // Each detail triangle takes four bytes: three corner indices, then edge flags
                // that are not needed here.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + k) * 4];
                glm::vec3 v[3];
                for (int j = 0; j < 3; ++j) {
                    // Indices below vertCount pick the polygon's own corners, higher ones the
                    // extra detail vertices: with 4 corners, index 5 reads detailVerts at vertBase
                    // + 1.
                    const float* src =
                        tri[j] < poly.vertCount
                            ? &tile->verts[poly.verts[tri[j]] * 3]
                            : &tile->detailVerts[(detail.vertBase + (tri[j] - poly.vertCount)) * 3];
                    v[j] = glm::vec3(src[0], src[1] + lift, src[2]);
                }
                mesh.AddTriangle(v[0], v[1], v[2], color);
            }
        }
    }
    return mesh;
}

void NavMeshOverlay::Update() {
    if (Input::GetKeyDown(KeyCode::F9)) visible = !visible;
    NavMeshSystem* nav = NavMeshSystem::GetIfPresent();
    const bool want = visible && nav && nav->data();
    // Hiding keeps the built object, so showing it again is cheap; a new version that arrives
    // while hidden is built on the next show.
    if (want && (!shown_ || builtVersion_ != nav->version())) {
        if (GameObject* old = shown_.get()) Destroy(old);
        GameObject* go = GameObject::Create("NavMesh Overlay");
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetMesh(BuildMesh(*nav->data(), lift));
        renderer->castShadows = false;
        renderer->receiveShadows = false;
        shown_ = go;
        builtVersion_ = nav->version();
    }
    if (GameObject* go = shown_.get()) go->SetActive(want);
}

} // namespace engine

/*
 * Tracks the enabled terrains in one shared list, builds their render meshes once, and turns world
 * positions into terrain heights. SampleHeight relies on NormalizedPosition to map a point into
 * the terrain's own range first.
 */
#include "engine/terrain/Terrain.h"

#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/Application.h"
#include "engine/terrain/TerrainMeshBuilder.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Terrain*>& Enabled() {
    static std::vector<Terrain*> list;
    return list;
}
} // namespace

Terrain* Terrain::activeTerrain() {
    // The terrain enabled longest; one that is disabled and enabled again goes to the back.
    return Enabled().empty() ? nullptr : Enabled().front();
}

const std::vector<Terrain*>& Terrain::activeTerrains() {
    return Enabled();
}

void Terrain::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Terrain::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Terrain::Start() {
    if (meshBuilt_ || !drawMesh || !terrainData || Application::isHeadless()) return;
    // Set only after the checks pass, so a later Start does not add the chunk renderers twice.
    meshBuilt_ = true;
    for (Mesh& chunk : TerrainMeshBuilder::Build(*terrainData, meshStep)) {
        auto* renderer = gameObject()->AddComponent<MeshRenderer>();
        renderer->SetMesh(std::move(chunk));
        renderer->castShadows = false;
    }
}

Vector3 Terrain::GetPosition() const {
    return transform()->position();
}

Vector2 Terrain::NormalizedPosition(const Vector3& p) const {
    if (!terrainData) return Vector2(0.0f);
    Vector3 origin = GetPosition();
    Vector3 size = terrainData->size();
    // With the origin at x = 100 and a width of 200, x = 150 gives 0.25. Points outside the
    // terrain fall outside 0 to 1, as nothing is clamped here.
    return {(p.x - origin.x) / size.x, (p.z - origin.z) / size.z};
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    if (!terrainData) return 0.0f;
    Vector2 n = NormalizedPosition(worldPosition);
    return terrainData->GetInterpolatedHeight(n.x, n.y);
}

} // namespace engine

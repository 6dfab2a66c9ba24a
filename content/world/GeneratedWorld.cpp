#include "content/world/GeneratedWorld.h"

#include "content/PhysicsLayers.h"
#include "content/arena/ArenaContent.h"
#include "content/effects/SplashWatcher.h"
#include "content/world/GrassField.h"
#include "content/world/PropLod.h"
#include "content/world/PropModels.h"
#include "content/world/UnderwaterView.h"
#include "content/world/WaterSurface.h"
#include "engine/core/Tags.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Resources.h"
#include "engine/terrain/TerrainFactory.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>

using namespace engine;

namespace content {

namespace {

// The side of the square areas the props are merged by, each drawn in a near and a far detail.
constexpr float kVisualChunk = 64.0f;

// Collider sizes of the props, shared by the colliders and the navmesh obstacles.
struct PropShape {
    glm::vec3 center; // above the prop's ground point
    glm::vec3 half;   // box the navmesh keeps clear
    float radius;     // collider radius
    float height;     // capsule height (trees)
};

PropShape ShapeOf(const ScatteredProp& p) {
    if (p.kind == ScatteredProp::Kind::Tree) {
        // At scale 1 the capsule has radius 0.35, height 6 and its centre at 3, so it stands on
        // the ground. TreeMesh repeats the factors 0.35 and 6, so change them together.
        float r = 0.35f * p.scale, h = 6.0f * p.scale;
        return {glm::vec3(0, h * 0.5f, 0), glm::vec3(r, h * 0.5f, r), r, h};
    }
    float r = 1.2f * p.scale;
    // At scale 1 the sphere has radius 1.2 and its centre 0.3 above the ground, so most of its
    // lower half is buried. The navmesh box is a little smaller, 0.96 to each side. RockMesh
    // repeats 1.2 and 0.25.
    return {glm::vec3(0, r * 0.25f, 0), glm::vec3(r * 0.8f, r * 0.8f, r * 0.8f), r, 0};
}

// What kind of tree stands where: conifers where the wood is thick, birches along its edges,
// oaks alone in the open. `neighbours` counts the trees within kWoodRadius.
constexpr float kWoodRadius = 30.0f;
enum class TreeKind { Conifer, Birch, Oak };
TreeKind KindOf(int neighbours) {
    if (neighbours >= 4) return TreeKind::Conifer;
    if (neighbours >= 1) return TreeKind::Birch;
    return TreeKind::Oak;
}

// Trees within kWoodRadius of each tree, through a grid of cells that size.
std::vector<int> Neighbours(const std::vector<ScatteredProp>& props) {
    std::map<std::pair<int, int>, std::vector<size_t>> cells;
    auto cellOf = [](glm::vec3 p) {
        return std::pair<int, int>(int(p.x / kWoodRadius), int(p.z / kWoodRadius));
    };
    for (size_t i = 0; i < props.size(); ++i)
        if (props[i].kind == ScatteredProp::Kind::Tree) cells[cellOf(props[i].position)].push_back(i);
    std::vector<int> out(props.size(), 0);
    for (size_t i = 0; i < props.size(); ++i) {
        if (props[i].kind != ScatteredProp::Kind::Tree) continue;
        const auto [cx, cz] = cellOf(props[i].position);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                auto it = cells.find({cx + dx, cz + dz});
                if (it == cells.end()) continue;
                for (size_t j : it->second)
                    if (j != i &&
                        glm::distance(glm::vec2(props[i].position.x, props[i].position.z),
                                      glm::vec2(props[j].position.x, props[j].position.z)) < kWoodRadius)
                        ++out[i];
            }
    }
    return out;
}

} // namespace

NavMeshBuildSettings GeneratedWorld::NavSettings() {
    NavMeshBuildSettings s;
    s.agentRadius = 0.5f;
    s.agentHeight = 1.8f;
    s.agentClimb = 0.6f;
    s.agentSlope = 40.0f;
    s.cellSize = 0.5f;
    s.cellHeight = 0.25f;
    s.tileSize = 128;
    return s;
}

NavMeshBuildInput GeneratedWorld::NavInput(const GeneratedTerrain& t, const glm::vec3& origin) {
    NavMeshBuildInput input;
    input.AddTerrain(t.heights, t.settings.heightmapResolution, t.settings.size, origin,
                     origin.y + t.settings.waterLevel - 0.3f);
    for (const ScatteredProp& p : t.props) {
        PropShape s = ShapeOf(p);
        // The identity rotation ignores the prop's yaw, which is harmless for the trunk and rock
        // shapes because their boxes are square in x and z.
        input.AddBox(origin + p.position + s.center, s.half, glm::quat(1, 0, 0, 0));
    }
    return input;
}

WorldPreparation GeneratedWorld::Prepare(uint32_t seed, const TerrainGeneratorSettings& settings,
                                         const std::function<void(float)>& progress) {
    WorldPreparation out;
    // Must come first, as the navmesh is built from these heights and props. Terrain takes the
    // first fifth of the progress range, so a navmesh half done reports 0.6. An empty callback is
    // allowed.
    out.terrain = TerrainGenerator::Generate(settings, seed, [&](float f) {
        if (progress) progress(0.2f * f);
    });
    out.navmesh = NavMeshBuilder::Build(NavInput(out.terrain, glm::vec3(0.0f)), NavSettings(), [&](float f) {
        if (progress) progress(0.2f + 0.8f * f);
    });
    return out;
}

GameObject* GeneratedWorld::Build(const WorldPreparation& prepared, const glm::vec3& origin) {
    const GeneratedTerrain& g = prepared.terrain;
    auto data = TerrainFactory::CreateData(g);
    GameObject* terrain = TerrainFactory::CreateTerrainObject("Terrain", data, origin, kGroundLayer);

    // Props: one collider object each; drawn as merged meshes per area when there is a window.
    GameObject* props = GameObject::Create("Props");
    const bool draw = !Application::isHeadless();
    struct Chunk {
        Mesh nearDetail, farDetail;
    };
    std::map<std::pair<int, int>, Chunk> chunks;
    const std::vector<int> neighbours = draw ? Neighbours(g.props) : std::vector<int>();
    int index = 0;
    for (const ScatteredProp& p : g.props) {
        PropShape s = ShapeOf(p);
        const bool tree = p.kind == ScatteredProp::Kind::Tree;
        GameObject* go = GameObject::Create(tree ? "Tree" : "Rock", props->transform());
        go->transform()->SetPosition(origin + p.position);
        go->transform()->SetEulerAngles(glm::vec3(0, p.yawDegrees, 0));
        if (tree) {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius = s.radius;
            c->height = s.height;
            c->center = s.center;
        } else {
            auto* c = go->AddComponent<SphereCollider>();
            c->radius = s.radius;
            c->center = s.center;
        }
        if (draw) {
            const float shade = float((index * 37) % 11) / 10.0f;
            const glm::mat4 place = glm::rotate(glm::translate(glm::mat4(1.0f), p.position),
                                                glm::radians(p.yawDegrees), {0, 1, 0});
            Chunk& chunk = chunks[{int(p.position.x / kVisualChunk), int(p.position.z / kVisualChunk)}];
            auto append = [&](Mesh (*model)(float, float, PropModels::Detail), float scale,
                              const glm::mat4& at) {
                chunk.nearDetail.Append(model(scale, shade, PropModels::Detail::Near), at);
                chunk.farDetail.Append(model(scale, shade, PropModels::Detail::Far), at);
            };
            if (!tree) {
                append(&PropModels::Rock, p.scale, place);
            } else {
                const TreeKind kind = KindOf(neighbours[size_t(index)]);
                append(kind == TreeKind::Conifer ? &PropModels::Conifer
                       : kind == TreeKind::Birch ? &PropModels::Birch
                                                 : &PropModels::Oak,
                       p.scale, place);
                // Undergrowth about the trees: shrubs, and now and then a fallen log (only seen:
                // small enough to step over or round).
                const uint32_t roll = uint32_t(index) * 2654435761u;
                auto beside = [&](float metres, float turn) {
                    const float a = glm::radians(p.yawDegrees) + turn;
                    glm::vec3 at = p.position + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * metres;
                    at.y = g.HeightAt(at.x, at.z) - 0.05f;
                    return glm::rotate(glm::translate(glm::mat4(1.0f), at), a, {0, 1, 0});
                };
                if ((roll >> 8) % 3 == 0) append(&PropModels::Shrub, 0.8f + 0.4f * shade, beside(2.2f, 1.3f));
                if ((roll >> 12) % 7 == 0 && kind != TreeKind::Oak)
                    append(&PropModels::FallenLog, 0.8f + 0.3f * shade, beside(3.5f, 2.6f));
            }
        }
        ++index;
    }
    if (draw) {
        auto* lod = props->AddComponent<PropLod>();
        for (auto& [key, chunk] : chunks) {
            GameObject* area = GameObject::Create(
                "Props " + std::to_string(key.first) + "," + std::to_string(key.second), props->transform());
            area->transform()->SetPosition(origin);
            PropLod::Area a;
            a.center = glm::vec2(origin.x, origin.z) +
                       (glm::vec2(float(key.first), float(key.second)) + 0.5f) * kVisualChunk;
            a.half = kVisualChunk * 0.5f;
            a.nearDetail = area->AddComponent<MeshRenderer>();
            a.nearDetail->SetMesh(std::move(chunk.nearDetail));
            a.farDetail = area->AddComponent<MeshRenderer>();
            a.farDetail->SetMesh(std::move(chunk.farDetail));
            a.farDetail->SetEnabled(false);
            lod->areas.push_back(a);
        }
    }

    // Water over the low ground, tagged so that fish find its surface. It lets the eye in where it
    // is shallow, by the shore, and turns opaque as it deepens.
    GameObject* water = GameObject::Create("Water");
    Tags::Add("Water");
    water->SetTag("Water");
    water->transform()->SetPosition(
        origin + glm::vec3(g.settings.size.x * 0.5f, g.settings.waterLevel, g.settings.size.z * 0.5f));
    if (draw) {
        // Only over the water, coloured by its depth; blended, so a tint just under one sends it
        // to the transparent pass, drawn after the land and everything in the water.
        GameObject* surface = GameObject::Create("Surface", water->transform());
        surface->transform()->SetPosition(origin + glm::vec3(0.0f, g.settings.waterLevel, 0.0f));
        auto* r = surface->AddComponent<MeshRenderer>();
        Mesh mesh = WaterSurface::Build(g);
        for (Vertex& v : mesh.vertices)
            v.position.y = 0.0f;
        // Seen from below (an eye that waded in), the same surface turned over, so its faces look
        // down: the depth colours darkened, the same opacity, a ceiling over the lake rather than
        // nothing at all. Drawn only while the eye is under the water.
        Mesh underside = mesh;
        for (Vertex& v : underside.vertices)
            v.color = glm::vec4(glm::vec3(v.color) * 0.6f, v.color.a);
        for (size_t i = 0; i + 2 < underside.indices.size(); i += 3)
            std::swap(underside.indices[i + 1], underside.indices[i + 2]);
        r->SetMesh(std::move(mesh));
        r->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.99f);
        r->castShadows = false;
        r->receiveShadows = false;
        GameObject* below = GameObject::Create("Underside", water->transform());
        below->transform()->SetPosition(surface->transform()->position());
        auto* u = below->AddComponent<MeshRenderer>();
        u->SetMesh(std::move(underside));
        u->color = r->color;
        u->castShadows = false;
        u->receiveShadows = false;
        u->SetEnabled(false);
        // Under the surface the water closes in around the eye, and the underside shows.
        water->AddComponent<UnderwaterView>()->underside = u;
        water->AddComponent<SplashWatcher>()->splash = Resources::Load(kSplash);
    }
    // Invisible walls just outside the four edges, so nothing walks or is knocked off the world and
    // falls for ever. They stand outside the terrain, so no ray cast down onto it meets them.
    GameObject* bounds = GameObject::Create("World Bounds");
    const glm::vec3 size = g.settings.size;
    constexpr float kThick = 4.0f, kBelow = 60.0f, kAbove = 200.0f;
    const float height = size.y + kBelow + kAbove, midY = (size.y + kAbove - kBelow) * 0.5f;
    const struct {
        glm::vec3 at, extent;
    } walls[] = {
        {{-kThick * 0.5f, midY, size.z * 0.5f}, {kThick, height, size.z + 2 * kThick}},
        {{size.x + kThick * 0.5f, midY, size.z * 0.5f}, {kThick, height, size.z + 2 * kThick}},
        {{size.x * 0.5f, midY, -kThick * 0.5f}, {size.x + 2 * kThick, height, kThick}},
        {{size.x * 0.5f, midY, size.z + kThick * 0.5f}, {size.x + 2 * kThick, height, kThick}},
    };
    for (const auto& w : walls) {
        GameObject* wall = GameObject::Create("Edge", bounds->transform());
        wall->transform()->SetPosition(origin + w.at);
        wall->AddComponent<BoxCollider>()->size = w.extent;
    }

    // Grass and flowers near the camera, made as it comes near.
    if (draw) GrassField::Build(g, origin);

    if (prepared.navmesh) NavMesh::AddNavMeshData(prepared.navmesh);
    return terrain;
}

} // namespace content

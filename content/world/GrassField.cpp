/*
 * Grows grass from a seeded random stream, patch by patch, as the camera moves. Build copies the
 * terrain into a shared GrassGround and lists the patches without making any mesh. LateUpdate then
 * measures each patch's distance from the camera, has GrassGround::Make fill a dense and a sparse
 * mesh the first time the patch comes within reach, and switches between the two renderers.
 * Patches well out of reach are destroyed, and because the seed depends only on the patch's index
 * they grow back the same.
 */
#include "content/world/GrassField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/runtime/Objects.h"
#include "engine/terrain/TerrainGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

using namespace engine;

namespace content {

namespace {

// Mixes the bits of x. Each step can be undone (a shift-xor, or a multiplication by an odd
// number), so two different inputs never give the same result. Zero maps to zero; the constant
// added in Stream::Next keeps a zero seed from repeating itself.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    return x ^ (x >> 16);
}

// A deterministic stream of numbers in [0, 1) for one patch.
struct Stream {
    uint32_t state;
    float Next() {
        state = Hash(state + 0x9e3779b9u);
        // The top 24 bits over 2^24: a float holds 24 bits exactly, so the largest value is
        // 16777215 / 16777216 and 1.0 is never reached.
        return float(state >> 8) * (1.0f / 16777216.0f);
    }
};

// Adds a blade (a thin triangle) seen from both sides: its base across `side` at `p`, its tip at
// `tip`. Every vertex takes the ground's normal, so the blade is lit as the ground under it.
void Blade(std::vector<Vertex>& v, std::vector<uint32_t>& idx, glm::vec3 p, glm::vec3 side, glm::vec3 tip,
           glm::vec4 root, glm::vec4 top) {
    // Taken before the vertices are added, so the indices stay right however many blades the mesh
    // already holds.
    const uint32_t base = uint32_t(v.size());
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    v.push_back({p - side, up, root});
    v.push_back({p + side, up, root});
    v.push_back({tip, up, top});
    // The same three vertices in both windings, so back-face culling drops only one of the two
    // triangles.
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 1});
}

} // namespace

// What a patch needs of the terrain, kept after the world is built so patches can be made as the
// camera comes near.
struct GrassGround {
    // A copy of its own, so patches can be made long after Build's caller has let its terrain go.
    GeneratedTerrain terrain;
    glm::vec3 origin{0.0f};
    float patchSize = 32.0f;

    // The weight of one layer in the cell under (x, z), without blending between cells. With a
    // size of 200 and a resolution of 100, x = 50 falls in column 25; x = 200 would give column
    // 100 and is held at 99. Cells lie row by row along z, with LayerCount weights for each.
    float Weight(float x, float z, int layer) const {
        const int res = terrain.settings.alphamapResolution;
        const int col = std::clamp(int(x / terrain.settings.size.x * float(res)), 0, res - 1);
        const int row = std::clamp(int(z / terrain.settings.size.z * float(res)), 0, res - 1);
        return terrain.alphamaps[(size_t(row) * size_t(res) + size_t(col)) * LayerCount + size_t(layer)];
    }

    // The tufts and flowers of the patch whose corner is `corner` (terrain units): every tuft in
    // the dense mesh, one in four (a little larger) in the sparse one.
    void Make(glm::vec2 corner, uint32_t seed, Mesh& dense, Mesh& sparse) const {
        Stream rng{seed};
        const float spacing = 1.0f;
        const float water = terrain.settings.waterLevel;
        int k = 0;
        for (float z = corner.y; z < corner.y + patchSize; z += spacing) {
            for (float x = corner.x; x < corner.x + patchSize; x += spacing) {
                // One candidate in each 1 x 1 cell, moved at random within it, so the tufts are
                // even but show no grid. A patch of 16 has 256 candidates.
                const float px = x + rng.Next() * spacing, pz = z + rng.Next() * spacing;
                const float keep = rng.Next();
                if (px < 1 || pz < 1 || px > terrain.settings.size.x - 1 || pz > terrain.settings.size.z - 1)
                    continue;
                const float h = terrain.HeightAt(px, pz);
                // Heights here are the terrain's own, before `origin` is added: with the water at
                // 2, grass starts at 2.6.
                if (h < water + 0.6f || terrain.SlopeAt(px, pz) > 28.0f) continue;
                const float grass = Weight(px, pz, LayerGrass), meadow = Weight(px, pz, LayerMeadow);
                // The layer weights set the chance of a tuft: grass 0.5 and meadow 0.3 keep about
                // 72 in 100 candidates.
                if (keep > (grass + meadow) * 0.9f) continue;
                // From 3 in 100 where there is no meadow to 15 in 100 where the meadow weight is
                // 1.
                const bool flower = rng.Next() < 0.03f + 0.12f * meadow;
                // Sunk a little, so the base of a blade does not hang clear of sloping ground.
                const glm::vec3 at = origin + glm::vec3(px, h - 0.03f, pz);
                // k counts only the tufts that are kept: of nine, numbers 0, 4 and 8 also go into
                // the sparse mesh.
                const bool inSparse = (k++ % 4) == 0;
                for (int pass = 0; pass < (inSparse ? 2 : 1); ++pass) {
                    Mesh& m = pass == 0 ? dense : sparse;
                    const float grow = pass == 0 ? 1.0f : 1.35f;
                    // Both passes draw from the same stream, so the sparse tuft stands on the same
                    // spot as the dense one but has its own height, turn and tint.
                    AddTuft(m, at, rng, grow, meadow, flower);
                }
            }
        }
    }

    // Adds two leaning blades and, for a flower, a stem and a head. The draws from `rng` are made
    // in a fixed order; adding or moving one changes every tuft after it in the patch.
    static void AddTuft(Mesh& m, glm::vec3 at, Stream& rng, float grow, float meadow, bool flower) {
        // 0.2 to 0.42 high in the dense mesh, up to about 0.57 in the sparse one.
        const float height = (0.2f + 0.22f * rng.Next()) * grow;
        const float turn = rng.Next() * 3.14159f;
        // Lusher in the grass, straw-tipped in the meadow.
        const glm::vec4 root(0.16f, 0.27f, 0.1f, 1.0f);
        const glm::vec4 top =
            glm::mix(glm::vec4(0.42f, 0.6f, 0.22f, 1.0f), glm::vec4(0.7f, 0.68f, 0.34f, 1.0f),
                     meadow * (0.4f + 0.6f * rng.Next()));
        for (int b = 0; b < 2; ++b) {
            // 1.9 radians is about 109 degrees, so the two blades never lie in one plane and the
            // tuft has width from every side.
            const float a = turn + float(b) * 1.9f;
            const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            // At right angles to the lean, and half the blade's width: the base is 0.1 across at a
            // `grow` of 1.
            const glm::vec3 side = glm::vec3(-dir.z, 0.0f, dir.x) * (0.05f * grow);
            const glm::vec3 lean = dir * (0.12f * height * (0.5f + rng.Next()));
            Blade(m.vertices, m.indices, at + dir * 0.04f, side, at + lean + glm::vec3(0, height, 0), root,
                  top);
        }
        if (!flower) return;
        static const glm::vec4 petals[] = {{1.0f, 0.9f, 0.25f, 1.0f},
                                           {0.95f, 0.95f, 0.95f, 1.0f},
                                           {0.7f, 0.45f, 0.9f, 1.0f},
                                           {0.95f, 0.45f, 0.5f, 1.0f}};
        // Next stays below 1, so the product gives 0 to 3, one index for each of the four colours.
        const glm::vec4 petal = petals[int(rng.Next() * 4.0f) & 3];
        const glm::vec3 head = at + glm::vec3(0.0f, height * 1.15f, 0.0f);
        Blade(m.vertices, m.indices, at, glm::vec3(0.012f, 0, 0), head, root,
              glm::vec4(0.3f, 0.5f, 0.2f, 1.0f));
        const float r = 0.07f * grow;
        // Two pairs of petals a quarter turn apart. In each pair the triangles start at opposite
        // edges of the head and rise past each other, so the flower shows from above and from the
        // side.
        for (int b = 0; b < 2; ++b) {
            const float a = turn + float(b) * 1.5708f;
            const glm::vec3 dir(std::cos(a) * r, 0.0f, std::sin(a) * r);
            const glm::vec3 side(-dir.z, 0.0f, dir.x);
            Blade(m.vertices, m.indices, head - dir - glm::vec3(0, r * 0.5f, 0), side,
                  head + dir + glm::vec3(0, r * 0.5f, 0), petal, petal);
            Blade(m.vertices, m.indices, head + dir - glm::vec3(0, r * 0.5f, 0), side,
                  head - dir + glm::vec3(0, r * 0.5f, 0), petal, petal);
        }
    }
};

// Only lists the patches; their meshes wait for LateUpdate. `patchSize` must be above zero, as
// both loops step by it. A terrain 100 long with patches of 16 gets 7 along that side, the last
// reaching past the edge, where Make skips the candidates.
GrassField* GrassField::Build(const GeneratedTerrain& terrain, const glm::vec3& origin, float patchSize) {
    GameObject* root = GameObject::Create("Grass");
    auto* field = root->AddComponent<GrassField>();
    auto ground = std::make_shared<GrassGround>();
    ground->terrain = terrain;
    // The grass never reads the props, so the copy does not keep them.
    ground->terrain.props.clear();
    ground->origin = origin;
    ground->patchSize = patchSize;
    field->ground_ = ground;
    for (float z = 0.0f; z < terrain.settings.size.z; z += patchSize) {
        for (float x = 0.0f; x < terrain.settings.size.x; x += patchSize) {
            Patch p;
            p.corner = {x, z};
            p.center = origin + glm::vec3(x + patchSize * 0.5f,
                                          terrain.HeightAt(x + patchSize * 0.5f, z + patchSize * 0.5f),
                                          z + patchSize * 0.5f);
            field->patches.push_back(p);
        }
    }
    return field;
}

void GrassField::LateUpdate() {
    // Cleared before the early return, so the counts read zero when there is no camera.
    dense_ = sparse_ = 0;
    Camera* camera = Camera::main();
    if (!camera || !ground_) return;
    // A level past the end of the table uses its last row. The table needs at least one row, since
    // the upper bound is its size less one.
    const int level = std::clamp(QualitySettings::GetQualityLevel(), 0, int(reachByQuality.size()) - 1);
    const glm::vec2 reach = reachByQuality[size_t(level)];
    const glm::vec3 eye = camera->transform()->position();
    const float half = ground_->patchSize * 0.5f;
    for (size_t i = 0; i < patches.size(); ++i) {
        Patch& p = patches[i];
        // From the eye to the nearest point of the patch, over the ground.
        const glm::vec2 d =
            glm::max(glm::abs(glm::vec2(eye.x - p.center.x, eye.z - p.center.z)) - half, glm::vec2(0.0f));
        const float distance = glm::length(d);
        // The comparisons are strict, so a reach of 0 shows nothing even for the patch under the
        // camera.
        const bool showDense = distance < reach.x, showSparse = !showDense && distance < reach.y;
        if ((showDense || showSparse) && !p.dense) {
            // Made as the camera comes near, kept until it is well away.
            Mesh dense, sparse;
            // The multiplier is odd, so every index gives a different seed.
            ground_->Make(p.corner, uint32_t(i) * 2654435761u + 17u, dense, sparse);
            GameObject* holder = GameObject::Create("Patch", transform());
            for (int k = 0; k < 2; ++k) {
                GameObject* go = GameObject::Create(k == 0 ? "Dense" : "Sparse", holder->transform());
                auto* r = go->AddComponent<MeshRenderer>();
                r->SetMesh(std::move(k == 0 ? dense : sparse));
                r->castShadows = false;
                (k == 0 ? p.dense : p.sparse) = r;
            }
            p.holder = holder;
        } else if (p.dense && distance > reach.y * 1.5f + 20.0f) {
            Destroy(p.holder.get());
            p.holder = nullptr;
            // An empty `dense` is what marks a patch as not made, so it must be cleared along with
            // the holder.
            p.dense = nullptr;
            p.sparse = nullptr;
            continue;
        }
        // Also runs in the frame the patch is made. Between the reach and the removal distance
        // both renderers are off but their meshes stay.
        if (MeshRenderer* r = p.dense.get()) r->SetEnabled(showDense);
        if (MeshRenderer* r = p.sparse.get()) r->SetEnabled(showSparse);
        dense_ += showDense && p.dense;
        sparse_ += showSparse && p.sparse;
    }
}

} // namespace content

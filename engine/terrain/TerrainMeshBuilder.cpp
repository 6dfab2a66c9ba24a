#include "engine/terrain/TerrainMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

uint32_t Hash(int x, int z, uint32_t salt) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Smooth value noise in [0, 1] over the ground, in metres / `cell`.
float Noise(float x, float z, uint32_t salt) {
    const int xi = int(std::floor(x)), zi = int(std::floor(z));
    const float fx = x - float(xi), fz = z - float(zi);
    const float sx = fx * fx * (3.0f - 2.0f * fx), sz = fz * fz * (3.0f - 2.0f * fz);
    auto at = [&](int i, int j) { return float(Hash(xi + i, zi + j, salt) & 0xffff) / 65535.0f; };
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return a + (b - a) * sz;
}

// Small per-vertex brightness change so large areas of one layer do not look flat.
float Speckle(int x, int z) {
    return 0.93f + 0.14f * float(Hash(x, z, 0) & 0xffff) / 65535.0f;
}

} // namespace

glm::vec4 TerrainMeshBuilder::ColorAt(const TerrainData& data, int x, int z) {
    const auto& layers = data.terrainLayers();
    if (layers.empty()) return glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    const int res = data.heightmapResolution();
    const int a = data.alphamapResolution();
    int col = std::clamp(int(float(x) / float(res - 1) * float(a)), 0, a - 1);
    int row = std::clamp(int(float(z) / float(res - 1) * float(a)), 0, a - 1);
    const auto& w = data.alphamapWeights();
    const size_t base = (size_t(row) * a + col) * layers.size();
    // Where in the world, in metres: the noise below is laid out in metres, so it looks the same
    // on every terrain whatever its resolution.
    const Vector3 scale = data.heightmapScale();
    const float mx = float(x) * scale.x, mz = float(z) * scale.z;
    // Each layer's weight wavers with a noise of its own, so the edges between grass, dirt and
    // rock break up into patches and tongues instead of following the weight grid.
    glm::vec4 c(0.0f);
    float total = 0.0f;
    for (size_t l = 0; l < layers.size(); ++l) {
        const float waver = 0.45f + 1.1f * Noise(mx / 9.0f, mz / 9.0f, uint32_t(l) + 1u);
        const float weight = w[base + l] * waver;
        c += layers[l].tint * weight;
        total += weight;
    }
    c = total > 0.0f ? c / total : layers.front().tint;
    glm::vec3 rgb(c);
    // Broad drifts of drier and lusher ground, and a finer mottle.
    const float drift = Noise(mx / 40.0f, mz / 40.0f, 101u);
    const float mottle = Noise(mx / 4.0f, mz / 4.0f, 202u);
    rgb *= glm::mix(glm::vec3(0.9f, 0.97f, 0.92f), glm::vec3(1.08f, 1.04f, 0.9f), drift);
    rgb *= 0.9f + 0.2f * mottle;
    // Snow on the heights, reaching lower in the hollows of the noise and lying on gentle ground only.
    const float height = data.size().y > 0.0f ? data.GetHeight(x, z) / data.size().y : 0.0f;
    const float steep = 1.0f - data.GetSampleNormal(x, z).y;
    const float snow =
        std::clamp((height - 0.72f + 0.1f * (Noise(mx / 12.0f, mz / 12.0f, 303u) - 0.5f)) / 0.08f, 0.0f,
                   1.0f) *
        std::clamp(1.0f - steep * 4.0f, 0.0f, 1.0f);
    rgb = glm::mix(rgb, glm::vec3(0.92f, 0.94f, 0.97f), snow);
    return glm::vec4(rgb * Speckle(x, z), 1.0f);
}

std::vector<Mesh> TerrainMeshBuilder::Build(const TerrainData& data, int step, int chunkCells) {
    step = std::max(1, step);
    chunkCells = std::max(1, chunkCells);
    const int res = data.heightmapResolution();
    const Vector3 scale = data.heightmapScale();
    const int cells = (res - 1 + step - 1) / step; // cells per side at this step
    std::vector<Mesh> out;
    for (int cz = 0; cz < cells; cz += chunkCells) {
        for (int cx = 0; cx < cells; cx += chunkCells) {
            const int nx = std::min(chunkCells, cells - cx), nz = std::min(chunkCells, cells - cz);
            Mesh mesh;
            mesh.vertices.reserve(size_t(nx + 1) * (nz + 1));
            for (int j = 0; j <= nz; ++j) {
                for (int i = 0; i <= nx; ++i) {
                    int gx = std::min((cx + i) * step, res - 1), gz = std::min((cz + j) * step, res - 1);
                    Vertex v;
                    v.position = Vector3(float(gx) * scale.x, data.GetHeight(gx, gz), float(gz) * scale.z);
                    v.normal = data.GetSampleNormal(gx, gz);
                    v.color = ColorAt(data, gx, gz);
                    mesh.vertices.push_back(v);
                }
            }
            auto index = [&](int i, int j) { return uint32_t(j * (nx + 1) + i); };
            mesh.indices.reserve(size_t(nx) * nz * 6);
            for (int j = 0; j < nz; ++j) {
                for (int i = 0; i < nx; ++i) {
                    // Same diagonal as the collider; counter-clockwise seen from above.
                    uint32_t a = index(i, j), b = index(i + 1, j), c = index(i, j + 1),
                             d = index(i + 1, j + 1);
                    mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
                }
            }
            out.push_back(std::move(mesh));
        }
    }
    return out;
}

} // namespace engine

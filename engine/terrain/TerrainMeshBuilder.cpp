#include "engine/terrain/TerrainMeshBuilder.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {
// Small per-vertex brightness change so large areas of one layer do not look flat.
float Speckle(int x, int z) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return 0.92f + 0.16f * float(h & 0xffff) / 65535.0f;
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
    glm::vec4 c(0.0f);
    float total = 0.0f;
    for (size_t l = 0; l < layers.size(); ++l) {
        c += layers[l].tint * w[base + l];
        total += w[base + l];
    }
    c = total > 0.0f ? c / total : layers.front().tint;
    float s = Speckle(x, z);
    return glm::vec4(glm::vec3(c) * s, 1.0f);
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

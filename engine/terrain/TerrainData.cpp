/*
 * Holds a terrain's heights and layer weights in flat, row-by-row arrays and answers queries about
 * height, slope and paint. Heights are stored as 0..1 and multiplied by the size's y on the way
 * out. The setters for heights, resolution and size end in Changed, which refreshes the height
 * bounds and raises the version that the collider's key reads; painting leaves the version alone.
 * Sample queries take grid indices, while interpolated ones take 0..1 across the terrain.
 */
#include "engine/terrain/TerrainData.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Debug.h"

#include <algorithm>
#include <cmath>

namespace engine {

TerrainData::TerrainData() : Object("TerrainData") {
    heights_.assign(size_t(resolution_) * resolution_, 0.0f);
    alpha_.clear();
}

void TerrainData::SetHeightmapResolution(int resolution) {
    // At least two samples a side, because the spacing divides by resolution - 1. The old heights
    // are not resampled: the grid starts again flat at 0.
    resolution_ = std::max(2, resolution);
    heights_.assign(size_t(resolution_) * resolution_, 0.0f);
    Changed();
}

void TerrainData::SetSize(const Vector3& size) {
    size_ = glm::max(size, Vector3(1e-3f));
    Changed();
}

Vector3 TerrainData::heightmapScale() const {
    // There is one cell fewer than samples: 5 samples over 100 units lie 25 apart.
    return {size_.x / float(resolution_ - 1), size_.y, size_.z / float(resolution_ - 1)};
}

float TerrainData::Normalized(int x, int z) const {
    // Indices off the grid read the nearest edge sample.
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[size_t(z) * resolution_ + x];
}

float TerrainData::GetHeight(int x, int z) const {
    return Normalized(x, z) * size_.y;
}

void TerrainData::SetHeights(std::vector<float> normalized) {
    if (normalized.size() != heights_.size()) {
        Debug::LogWarning("TerrainData.SetHeights: {} values for a {}x{} grid; ignored", normalized.size(),
                          resolution_, resolution_);
        return;
    }
    // NaN would pass through clamp and upset the min/max search in Changed, so non-finite values
    // become 0 first.
    for (float& h : normalized)
        h = std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
    heights_ = std::move(normalized);
    Changed();
}

// Must follow each change to the heights or the size, since the bounds are kept in world units and
// depend on both.
void TerrainData::Changed() {
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    minHeight_ = heights_.empty() ? 0.0f : *lo * size_.y;
    maxHeight_ = heights_.empty() ? 0.0f : *hi * size_.y;
    ++version_;
}

float TerrainData::GetInterpolatedHeight(float x, float z) const {
    const int n = resolution_ - 1;
    float gx = Mathf::Clamp01(x) * float(n), gz = Mathf::Clamp01(z) * float(n);
    // The cap keeps the far edge in the last cell: with 5 samples, x = 1 gives gx = 4, so i = 3
    // and fx = 1, not a cell starting at the last sample.
    int i = std::min(int(gx), n - 1), j = std::min(int(gz), n - 1);
    float fx = gx - float(i), fz = gz - float(j);
    // With h11 = 1, the other corners 0 and fx = fz = 0.75, the second triangle applies: 1 - 0.25
    // - 0.25 = 0.5. A bilinear blend would give 0.5625 and leave the collider's surface.
    float h00 = Normalized(i, j), h10 = Normalized(i + 1, j), h01 = Normalized(i, j + 1),
          h11 = Normalized(i + 1, j + 1);
    // Each cell is split along its (x+1, z)-(x, z+1) diagonal, as the physics heightfield is.
    float h = fx + fz <= 1.0f ? h00 + fx * (h10 - h00) + fz * (h01 - h00)
                              : h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
    return h * size_.y;
}

Vector3 TerrainData::GetSampleNormal(int x, int z) const {
    Vector3 s = heightmapScale();
    // Inside the grid the slope spans two cells; at an edge one neighbour is the sample itself, so
    // it spans one, and the division uses the actual distance.
    int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, resolution_ - 1);
    int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, resolution_ - 1);
    float dx = (GetHeight(x1, z) - GetHeight(x0, z)) / (float(x1 - x0) * s.x);
    float dz = (GetHeight(x, z1) - GetHeight(x, z0)) / (float(z1 - z0) * s.z);
    return glm::normalize(Vector3(-dx, 1.0f, -dz));
}

Vector3 TerrainData::GetInterpolatedNormal(float x, float z) const {
    const int n = resolution_ - 1;
    float gx = Mathf::Clamp01(x) * float(n), gz = Mathf::Clamp01(z) * float(n);
    int i = std::min(int(gx), n - 1), j = std::min(int(gz), n - 1);
    float fx = gx - float(i), fz = gz - float(j);
    // Normals are blended across the whole cell, not per triangle, so they turn smoothly where the
    // surface has a crease.
    Vector3 a = glm::mix(GetSampleNormal(i, j), GetSampleNormal(i + 1, j), fx);
    Vector3 b = glm::mix(GetSampleNormal(i, j + 1), GetSampleNormal(i + 1, j + 1), fx);
    return glm::normalize(glm::mix(a, b, fz));
}

float TerrainData::GetSteepness(float x, float z) const {
    Vector3 n = GetInterpolatedNormal(x, z);
    // Rounding can leave n.y just above 1, where acos returns NaN. Level ground gives 0 degrees, a
    // rise of 1 in 1 gives 45.
    return std::acos(std::clamp(n.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

void TerrainData::SetTerrainLayers(std::vector<TerrainLayer> layers) {
    const int oldCount = alphamapLayers();
    const int newCount = int(layers.size());
    const size_t cells = size_t(alphaResolution_) * alphaResolution_;
    // A cell's weights lie side by side, so a new layer count moves them all: layer 1 of cell 3
    // goes from index 7 with two layers to 10 with three. Weights carry over by layer index, and
    // added layers start at 0.
    std::vector<float> next(cells * newCount, 0.0f);
    for (size_t c = 0; c < cells; ++c) {
        for (int l = 0; l < std::min(oldCount, newCount); ++l)
            next[c * newCount + l] = alpha_[c * oldCount + l];
        // The first layers given to an unpainted terrain: layer 0 covers it fully.
        if (oldCount == 0 && newCount > 0) next[c * newCount] = 1.0f;
    }
    layers_ = std::move(layers);
    alpha_ = std::move(next);
}

void TerrainData::SetAlphamapResolution(int resolution) {
    alphaResolution_ = std::max(1, resolution);
    const int count = alphamapLayers();
    // Earlier painting is discarded, and layer 0 covers each cell again.
    alpha_.assign(size_t(alphaResolution_) * alphaResolution_ * count, 0.0f);
    if (count > 0)
        for (size_t c = 0; c < size_t(alphaResolution_) * alphaResolution_; ++c)
            alpha_[c * count] = 1.0f;
}

Alphamap TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    Alphamap out;
    out.layers = alphamapLayers();
    out.width = std::clamp(width, 1, alphaResolution_);
    out.height = std::clamp(height, 1, alphaResolution_);
    // The block is shifted to fit, not cut: at resolution 512, x = 510 with width 4 reads from
    // 508.
    x = std::clamp(x, 0, alphaResolution_ - out.width);
    y = std::clamp(y, 0, alphaResolution_ - out.height);
    out.weights.resize(size_t(out.width) * out.height * out.layers);
    for (int r = 0; r < out.height; ++r)
        for (int c = 0; c < out.width; ++c)
            for (int l = 0; l < out.layers; ++l)
                out(r, c, l) = alpha_[(size_t(y + r) * alphaResolution_ + (x + c)) * out.layers + l];
    return out;
}

void TerrainData::SetAlphamaps(int x, int y, const Alphamap& block) {
    if (block.layers != alphamapLayers()) {
        Debug::LogWarning("TerrainData.SetAlphamaps: {} layers given, the terrain has {}; ignored",
                          block.layers, alphamapLayers());
        return;
    }
    for (int r = 0; r < block.height; ++r) {
        int row = y + r;
        // Unlike in GetAlphamaps, cells off the map are skipped and the rest stay in place: a
        // block 4 wide at x = -2 writes only its last two columns, to 0 and 1.
        if (row < 0 || row >= alphaResolution_) continue;
        for (int c = 0; c < block.width; ++c) {
            int col = x + c;
            if (col < 0 || col >= alphaResolution_) continue;
            for (int l = 0; l < block.layers; ++l)
                alpha_[(size_t(row) * alphaResolution_ + col) * block.layers + l] = block(r, c, l);
        }
    }
}

} // namespace engine

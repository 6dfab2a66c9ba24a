// TerrainData: a terrain's shape and ground cover. Heights are a square grid of samples (0..1 of
// size.y); texture layers are blended by a weight grid ("alphamaps"), one weight per layer per cell.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/terrain/TerrainLayer.h"

#include <cstdint>
#include <vector>

namespace engine {

// A block of layer weights, indexed [row (z)][column (x)][layer].
struct Alphamap {
    int width = 0;
    int height = 0;
    int layers = 0;
    std::vector<float> weights;

    float operator()(int row, int column, int layer) const { return weights[Index(row, column, layer)]; }
    float& operator()(int row, int column, int layer) { return weights[Index(row, column, layer)]; }
    size_t Index(int row, int column, int layer) const {
        return (size_t(row) * width + column) * layers + layer;
    }
};

class TerrainData final : public Object {
public:
    TerrainData();
    const char* GetTypeName() const override { return "TerrainData"; }

    // --- heights ---
    // Samples per side (at least 2). Changing it resets every height to 0.
    int heightmapResolution() const { return resolution_; }
    void SetHeightmapResolution(int resolution);
    // World size: x width, y the height of a sample of 1, z length.
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);
    // World distance between samples along x and z, and size.y.
    Vector3 heightmapScale() const;

    // Sample (x, z) in world units above the terrain's origin; indexes are clamped to the grid.
    float GetHeight(int x, int z) const;
    // Normalised heights, row by row (z), each row x from 0; values are clamped to 0..1.
    const std::vector<float>& heights() const { return heights_; }
    void SetHeights(std::vector<float> normalized);
    // Highest and lowest sample, in world units.
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }

    // At a point given as 0..1 across the width (x) and length (z); outside points are clamped.
    // The surface is the same triangles the collider and the navmesh are made of.
    float GetInterpolatedHeight(float x, float z) const;
    Vector3 GetInterpolatedNormal(float x, float z) const;
    // Slope in degrees (0 = level).
    float GetSteepness(float x, float z) const;
    // Normal of grid sample (x, z), from its neighbours.
    Vector3 GetSampleNormal(int x, int z) const;

    // --- texture layers ---
    const std::vector<TerrainLayer>& terrainLayers() const { return layers_; }
    // Replaces the layers; weights of layers kept by index stay, new layers start at 0 (the
    // first layer at 1 when there were none).
    void SetTerrainLayers(std::vector<TerrainLayer> layers);
    int alphamapLayers() const { return int(layers_.size()); }
    // Cells per side of the weight grid.
    int alphamapResolution() const { return alphaResolution_; }
    int alphamapWidth() const { return alphaResolution_; }
    int alphamapHeight() const { return alphaResolution_; }
    void SetAlphamapResolution(int resolution);

    // Weights of the block whose first cell is (x = column, y = row). A block that reaches past
    // the grid is clamped into it, so a point on the far edge reads the last cell.
    Alphamap GetAlphamaps(int x, int y, int width, int height) const;
    void SetAlphamaps(int x, int y, const Alphamap& block);
    // The whole grid, for generators and tools.
    const std::vector<float>& alphamapWeights() const { return alpha_; }

    // Bumped on every change of heights or size (colliders and meshes rebuild on change).
    uint64_t version() const { return version_; }

private:
    void Changed();
    float Normalized(int x, int z) const;

    int resolution_ = 33;
    Vector3 size_{100.0f, 30.0f, 100.0f};
    std::vector<float> heights_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::vector<TerrainLayer> layers_;
    int alphaResolution_ = 16;
    std::vector<float> alpha_;
    uint64_t version_ = 1;
};

} // namespace engine

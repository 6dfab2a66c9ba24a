// TerrainGenerator: seeded terrain for the open world: rolling hills, valleys, flat meadows, a few
// steep slopes and low ground under a water level, with ground layers chosen by height, slope and
// noise, and rocks and trees scattered over it. Pure data, so it runs on a loading thread.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct TerrainGeneratorSettings {
    glm::vec3 size{1000.0f, 120.0f, 1000.0f};
    int heightmapResolution = 513;
    int alphamapResolution = 512;
    // World height of the water surface above the terrain's origin.
    float waterLevel = 14.0f;
    // Roughly how many of each per square kilometre.
    int treesPerKm2 = 1400;
    int rocksPerKm2 = 420;
};

// Layer indexes of a generated terrain.
enum GeneratedLayer : int {
    LayerGrass = 0,
    LayerMeadow = 1,
    LayerDirt = 2,
    LayerRock = 3,
    LayerSand = 4,
    LayerCount = 5
};

struct ScatteredProp {
    enum class Kind { Tree, Rock };
    Kind kind = Kind::Tree;
    // Position relative to the terrain's origin, on the ground.
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    float yawDegrees = 0.0f;
};

struct GeneratedTerrain {
    TerrainGeneratorSettings settings;
    uint32_t seed = 0;
    // Normalised heights, row by row (z), as TerrainData stores them.
    std::vector<float> heights;
    // Weights [row][column][layer], each cell summing to 1.
    std::vector<float> alphamaps;
    std::vector<ScatteredProp> props;

    float HeightAt(float x, float z) const; // world units above the origin, bilinear
    float SlopeAt(float x, float z) const;  // degrees
};

class TerrainGenerator {
public:
    // `progress` (optional) receives 0..1 as the work goes on.
    // The same settings and seed give the same terrain; the last few are kept and copied.
    static GeneratedTerrain Generate(const TerrainGeneratorSettings& settings, uint32_t seed,
                                     const std::function<void(float)>& progress = {});
    static const char* LayerName(int layer);

private:
    static GeneratedTerrain GenerateNew(const TerrainGeneratorSettings& settings, uint32_t seed,
                                        const std::function<void(float)>& progress);
};

} // namespace engine

// The generator is seeded and makes varied ground: water, steep slopes, flat meadows, and every
// layer where it belongs.
#include "engine/terrain/TerrainGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

// Only the two resolutions are lowered; world size and water level keep their defaults. Samples
// sit on grid corners, so 257 a side span 256 intervals.
TerrainGeneratorSettings Small() {
    TerrainGeneratorSettings s;
    s.heightmapResolution = 257;
    s.alphamapResolution = 128;
    return s;
}

// Heights and weights must match exactly, with no tolerance, while props are compared by number
// only.
TEST(TerrainGeneratorTest, SameSeedSameTerrainOtherSeedOtherTerrain) {
    GeneratedTerrain a = TerrainGenerator::Generate(Small(), 7);
    GeneratedTerrain b = TerrainGenerator::Generate(Small(), 7);
    GeneratedTerrain c = TerrainGenerator::Generate(Small(), 8);
    EXPECT_EQ(a.heights, b.heights);
    EXPECT_EQ(a.alphamaps, b.alphamaps);
    EXPECT_EQ(a.props.size(), b.props.size());
    EXPECT_NE(a.heights, c.heights);
}

TEST(TerrainGeneratorTest, GroundHasWaterCliffsMeadowsAndEveryLayer) {
    for (uint32_t seed : {1u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        TerrainGeneratorSettings s = Small();
        GeneratedTerrain t = TerrainGenerator::Generate(s, seed);
        int wet = 0, steep = 0, flat = 0, samples = 0;
        // Probes the ground every 10 units, starting 5 in from the edge so that no sample falls on
        // the border.
        for (float z = 5; z < s.size.z - 5; z += 10)
            for (float x = 5; x < s.size.x - 5; x += 10) {
                ++samples;
                // Each comparison adds 1 or 0. A point can count as both wet and flat, so the
                // three totals need not sum to samples.
                wet += t.HeightAt(x, z) < s.waterLevel;
                float slope = t.SlopeAt(x, z);
                steep += slope > 30.0f;
                flat += slope < 3.0f;
            }
        EXPECT_GT(wet, 0);
        EXPECT_GT(steep, 0);
        EXPECT_GT(flat, samples / 10);
        EXPECT_LT(wet, samples / 2);
        // The middle, where players start, is dry.
        EXPECT_GT(t.HeightAt(s.size.x / 2, s.size.z / 2), s.waterLevel + 5);

        const int a = s.alphamapResolution;
        std::vector<int> dominant(LayerCount, 0);
        for (int cell = 0; cell < a * a; ++cell) {
            // Weights are stored cell by cell, LayerCount floats each. With 4 layers, cell 10
            // would start at index 40.
            const float* w = &t.alphamaps[size_t(cell) * LayerCount];
            // The 0.0f start value makes accumulate add in float; an integer 0 would truncate
            // every partial sum.
            EXPECT_NEAR(std::accumulate(w, w + LayerCount, 0.0f), 1.0f, 1e-4f);
            // On a tie max_element returns the first maximum, so the lower layer index gets the
            // cell.
            ++dominant[std::max_element(w, w + LayerCount) - w];
        }
        // A layer passes only if it leads in at least one cell; a small share everywhere is not
        // enough.
        for (int l = 0; l < LayerCount; ++l)
            EXPECT_GT(dominant[l], 0) << TerrainGenerator::LayerName(l);

        // Counted afresh for each seed, so every seed has to reach the minimums alone. Any kind
        // other than Tree counts as a rock.
        int trees = 0, rocks = 0;
        for (const ScatteredProp& p : t.props) {
            (p.kind == ScatteredProp::Kind::Tree ? trees : rocks)++;
            EXPECT_GE(p.position.y, s.waterLevel);
        }
        EXPECT_GT(trees, 100);
        EXPECT_GT(rocks, 30);
    }
}

} // namespace
} // namespace engine

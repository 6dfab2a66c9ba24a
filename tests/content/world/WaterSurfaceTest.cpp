// The water's surface lies only over ground below the water level, and its colour tells the depth:
// foam at the shore, clear in the shallows, nearly opaque in the deep.
#include "content/world/WaterSurface.h"
#include "engine/terrain/TerrainGenerator.h"

#include <gtest/gtest.h>

namespace {

using content::WaterSurface;

TEST(WaterSurface, CoversOnlyTheWaterAndShowsItsDepth) {
    engine::TerrainGeneratorSettings s;
    s.size = {200.0f, 30.0f, 200.0f};
    s.heightmapResolution = 65;
    s.alphamapResolution = 64;
    s.waterLevel = 8.0f;
    const engine::GeneratedTerrain t = engine::TerrainGenerator::Generate(s, 11);
    const engine::Mesh m = WaterSurface::Build(t, 4.0f);
    ASSERT_FALSE(m.indices.empty()) << "this seed has a lake";
    for (size_t i = 0; i + 5 < m.indices.size(); i += 6) {
        // Each cell (two triangles) has ground under the surface at a corner at least.
        bool wet = false;
        for (size_t k = 0; k < 6; ++k) {
            const glm::vec3 p = m.vertices[m.indices[i + k]].position;
            wet = wet || t.HeightAt(p.x, p.z) < s.waterLevel;
            EXPECT_FLOAT_EQ(p.y, s.waterLevel);
        }
        EXPECT_TRUE(wet);
    }
    EXPECT_LT(m.triangleCount(), size_t(2 * 50 * 50)) << "dry ground has no water over it";
    const float depths[] = {0.0f, 0.1f, 0.5f, 1.5f, 3.0f, 10.0f};
    for (size_t k = 2; k + 1 < std::size(depths); ++k) // past the foam
        EXPECT_LE(WaterSurface::ColorAt(depths[k]).a, WaterSurface::ColorAt(depths[k + 1]).a) << depths[k];
    EXPECT_LT(WaterSurface::ColorAt(0.5f).a, 0.5f) << "the shallows let the eye in";
    EXPECT_GT(WaterSurface::ColorAt(10.0f).a, 0.9f);
    EXPECT_GT(WaterSurface::ColorAt(0.0f).r, WaterSurface::ColorAt(0.5f).r) << "foam at the shore";
}

} // namespace

// Terrain sampling on a small hand-made heightmap, and the layer weight grid.
#include "engine/terrain/TerrainData.h"
#include "engine/core/Mathf.h"
#include "engine/terrain/Terrain.h"
#include "tests/engine/EngineFixture.h"

#include <cmath>

namespace engine::test {
namespace {

// 3 x 3 samples over 20 x 20 units, size.y 10: a flat row, then a ridge in the middle.
//   z=0: 0   0   0
//   z=1: 0  0.5  0
//   z=2: 0   0   0
std::shared_ptr<TerrainData> Ridge() {
    auto d = std::make_shared<TerrainData>();
    d->SetHeightmapResolution(3);
    d->SetSize(Vector3(20, 10, 20));
    d->SetHeights({0, 0, 0, 0, 0.5f, 0, 0, 0, 0});
    return d;
}

TEST(TerrainDataTest, InterpolatedHeightFollowsTheSampleTriangles) {
    auto d = Ridge();
    struct Case {
        float x, z, height;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 5.0f},     // on the peak sample
        {0.0f, 0.0f, 0.0f},     // corner
        {0.5f, 0.25f, 2.5f},    // half way along the edge up to the peak
        {0.375f, 0.375f, 2.5f}, // inside the triangle that holds the peak
        // On the split between two flat samples: a bilinear blend would read 1.25 here, but the
        // collider's triangles (split along (x+1, z)-(x, z+1)) are flat there.
        {0.25f, 0.25f, 0.0f},
        {1.5f, -1.0f, 0.0f}, // outside: clamped to the corner
    };
    for (const Case& c : cases)
        EXPECT_NEAR(d->GetInterpolatedHeight(c.x, c.z), c.height, 1e-4f) << c.x << "," << c.z;
}

TEST(TerrainDataTest, NormalsAndSteepnessOfARamp) {
    auto d = std::make_shared<TerrainData>();
    d->SetHeightmapResolution(5);
    d->SetSize(Vector3(40, 10, 40));
    std::vector<float> h(25);
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x)
            h[z * 5 + x] = float(x) / 4.0f; // rises 10 over 40 along x
    d->SetHeights(h);
    const float expected = std::atan(10.0f / 40.0f) * Mathf::Rad2Deg; // about 14.04 degrees
    for (float x : {0.0f, 0.3f, 0.77f, 1.0f}) {
        Vector3 n = d->GetInterpolatedNormal(x, 0.5f);
        EXPECT_NEAR(n.x, -std::sin(expected * Mathf::Deg2Rad), 1e-4f);
        EXPECT_NEAR(n.z, 0.0f, 1e-5f);
        EXPECT_NEAR(d->GetSteepness(x, 0.5f), expected, 1e-2f);
    }
    // Level ground reads 0 degrees.
    d->SetHeights(std::vector<float>(25, 0.3f));
    EXPECT_NEAR(d->GetSteepness(0.4f, 0.6f), 0.0f, 1e-3f);
    EXPECT_NEAR(d->GetInterpolatedHeight(0.4f, 0.6f), 3.0f, 1e-4f);
}

TEST(TerrainDataTest, BadHeightsAreClampedOrRefused) {
    auto d = Ridge();
    d->SetHeights({-1, 2, NAN, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(d->GetHeight(0, 0), 0.0f);
    EXPECT_EQ(d->GetHeight(1, 0), 10.0f);
    EXPECT_EQ(d->GetHeight(2, 0), 0.0f);
    EXPECT_EQ(d->maxHeight(), 10.0f);
    d->SetHeights({1, 1}); // wrong size: ignored
    EXPECT_EQ(d->GetHeight(1, 0), 10.0f);
}

TEST(TerrainDataTest, AlphamapsKeepTheWeightsAsGivenIncludingTiesAndZeros) {
    TerrainData d;
    TerrainLayer a, b, c;
    a.name = "a";
    b.name = "b";
    c.name = "c";
    d.SetTerrainLayers({a, b, c});
    d.SetAlphamapResolution(4);
    // A fresh grid is all first layer.
    Alphamap first = d.GetAlphamaps(2, 1, 1, 1);
    EXPECT_EQ(first.weights, (std::vector<float>{1, 0, 0}));

    Alphamap block{2, 1, 3, {0.5f, 0.5f, 0.0f, /**/ 0.0f, 0.0f, 0.0f}};
    d.SetAlphamaps(1, 3, block); // row 3, columns 1 and 2
    EXPECT_EQ(d.GetAlphamaps(1, 3, 1, 1).weights,
              (std::vector<float>{0.5f, 0.5f, 0.0f}));                            // a tie stays a tie
    EXPECT_EQ(d.GetAlphamaps(2, 3, 1, 1).weights, (std::vector<float>{0, 0, 0})); // zeros stay zeros
    Alphamap both = d.GetAlphamaps(1, 3, 2, 1);
    EXPECT_EQ(both(0, 1, 0), 0.0f);
    EXPECT_EQ(both(0, 0, 1), 0.5f);
    // A cell one past the far edge (a point exactly on the terrain's edge) reads the last cell.
    EXPECT_EQ(d.GetAlphamaps(4, 4, 1, 1).weights, d.GetAlphamaps(3, 3, 1, 1).weights);
    // A block with the wrong layer count is refused.
    d.SetAlphamaps(0, 0, Alphamap{1, 1, 2, {0, 1}});
    EXPECT_EQ(d.GetAlphamaps(0, 0, 1, 1).weights, (std::vector<float>{1, 0, 0}));
}

class TerrainTest : public EngineTest {};

TEST_F(TerrainTest, SampleHeightIsMeasuredFromTheTerrainOrigin) {
    GameObject* go = GameObject::Create("Terrain");
    go->transform()->SetPosition(Vector3(100, 40, -20));
    auto* t = go->AddComponent<Terrain>();
    t->terrainData = Ridge();
    EXPECT_EQ(Terrain::activeTerrain(), t);
    EXPECT_NEAR(t->SampleHeight(Vector3(110, 999, -10)), 5.0f, 1e-4f); // the peak, y ignored
    EXPECT_NEAR(t->SampleHeight(Vector3(100, 0, -20)), 0.0f, 1e-4f);
    EXPECT_EQ(t->NormalizedPosition(Vector3(115, 0, -15)), Vector2(0.75f, 0.25f));
    go->SetActive(false);
    EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

} // namespace
} // namespace engine::test

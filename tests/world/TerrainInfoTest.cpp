// The ground probe: settling on heightmap ground with its layer, ties between layers going to the
// lower index, and a probe off the ground left where it was.
#include "world/TerrainInfo.h"
#include "engine/runtime/Objects.h"
#include "tests/world/PopulationFixture.h"

using namespace engine;
using Quorl::Utility::TerrainInfo;

namespace {

class TerrainInfoTest : public PopulationFixture {};

TEST_F(TerrainInfoTest, DominantLayerTiesGoToTheLowerIndex) {
    Terrain* terrain = MakeTerrain();
    auto probe = GameObject::Create("Probe")->AddComponent<TerrainInfo>();
    // Assigned by hand because this test calls the texture queries directly, without an
    // UpdateTerrainInfo before them.
    probe->terrainData = terrain->terrainData;
    Alphamap cell = terrain->terrainData->GetAlphamaps(0, 0, 1, 1);
    // A later layer wins only with a strictly greater weight. Equal weights, including two zeros,
    // therefore give layer 0, while 0.4 against 0.6 gives 1.
    struct Case {
        float a, b;
        int dominant;
    } cases[] = {{0.5f, 0.5f, 0}, {0.0f, 0.0f, 0}, {0.4f, 0.6f, 1}, {0.7f, 0.3f, 0}};
    for (const Case& c : cases) {
        cell(0, 0, 0) = c.a;
        cell(0, 0, 1) = c.b;
        terrain->terrainData->SetAlphamaps(0, 0, cell);
        EXPECT_EQ(probe->GetDominateTexture({1, 0, 1}), c.dominant) << c.a << " " << c.b;
        EXPECT_EQ(probe->GetTextureBlend({1, 0, 1}), (std::vector<float>{c.a, c.b}));
    }
}

TEST_F(TerrainInfoTest, TheProbeSettlesOnTheGroundOrLeavesEverythingAsItWas) {
    MakeTerrain();
    QuorlSystem* s = MakeSystem(MakePlayer());
    Start(s);
    TerrainInfo* probe = s->m_TerrainInfo.get();
    ASSERT_TRUE(probe);
    probe->transform()->SetPosition({300, 30, 100});
    probe->UpdateTerrainInfo();
    EXPECT_FALSE(probe->positionInvalid);
    EXPECT_EQ(probe->transform()->position(), Vector3(300, 0, 100));
    EXPECT_EQ(probe->surfaceIndex, 1);
    // The terrain is 400 units wide on both axes: 300 / 400 = 0.75 and 100 / 400 = 0.25.
    EXPECT_EQ(probe->normalizedPos, Vector2(0.75f, 0.25f));
    EXPECT_EQ(probe->terrainAngle, 0.0f);

    probe->transform()->SetPosition({-40, 30, 100}); // beside the terrain
    probe->UpdateTerrainInfo();
    EXPECT_TRUE(probe->positionInvalid);
    EXPECT_EQ(probe->transform()->position(), Vector3(-40, 30, 100));
    // These are still the values from the earlier valid position. A failed probe changes only
    // positionInvalid, so callers have to test that flag before they use the layer, angle or
    // normalized position.
    EXPECT_EQ(probe->surfaceIndex, 1);
    EXPECT_EQ(probe->normalizedPos, Vector2(0.75f, 0.25f));
}

} // namespace

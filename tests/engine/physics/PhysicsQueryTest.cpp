// Ray casts and sphere tests against colliders and a terrain, with layer masks and triggers.
#include "engine/physics/Physics.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::test {
namespace {

// Each test runs queries against one small scene built in SetUp: a sloping terrain on layer 8 with
// a solid box and a trigger box stacked above it on layer 9. Rays are mostly shot straight down,
// so the expected distances follow from the heights of the box tops and of the ramp. The masks 1
// << 8 and 1 << 9 pick out ground or boxes. No step runs between SetUp and the first query, so new
// colliders must be visible to queries at once.
class PhysicsQueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // A 100 x 100 ramp rising 1 unit per 10 along x, from the origin.
        auto data = std::make_shared<TerrainData>();
        data->SetHeightmapResolution(11);
        data->SetSize(Vector3(100, 10, 100));
        // Eleven samples a side, stored row by row along z, give 121 heights in the range 0 to 1.
        // SetSize scales them: sample x = 5 holds 0.5, which is height 5 at world x 50.
        std::vector<float> h(121);
        for (int z = 0; z < 11; ++z)
            for (int x = 0; x < 11; ++x)
                h[z * 11 + x] = float(x) / 10.0f;
        data->SetHeights(h);
        terrainObject = GameObject::Create("Ground");
        terrainObject->SetLayer(8);
        terrainObject->AddComponent<Terrain>()->terrainData = data;
        terrainObject->AddComponent<TerrainCollider>();
        Box("Crate", Vector3(50, 20, 50), Vector3(2), 9);
        Box("Ghost", Vector3(50, 30, 50), Vector3(2), 9)->GetComponent<BoxCollider>()->isTrigger = true;
    }
    GameObject* terrainObject = nullptr;
};

TEST_F(PhysicsQueryTest, RaysHitTheNearestColliderOnTheMaskedLayers) {
    struct Case {
        const char* what;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
        float distance;
    };
    // Distances are the ray's start at y 100 minus the surface met: Ghost's top at 31, Crate's top
    // at 21, the ramp at 5. Nothing sits on layer 3.
    const Case cases[] = {
        {"everything, triggers hit", Physics::AllLayers, QueryTriggerInteraction::Collide, "Ghost", 100 - 31},
        {"triggers ignored", Physics::AllLayers, QueryTriggerInteraction::Ignore, "Crate", 100 - 21},
        {"ground layer only", 1 << 8, QueryTriggerInteraction::Collide, "Ground", 100 - 5},
        {"no layer", 1 << 3, QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found =
            Physics::Raycast(Vector3(50, 100, 50), Vector3(0, -1, 0), &hit, 200.0f, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // On a miss there is no hit to read, and expected is null.
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 0.05f);
        EXPECT_NEAR(hit.point.y, 100 - c.distance, 0.05f);
    }
}

TEST_F(PhysicsQueryTest, RayOnTheTerrainMeetsTheSampledSurfaceWithItsNormal) {
    Terrain* terrain = terrainObject->GetComponent<Terrain>();
    for (float x : {3.0f, 27.5f, 61.0f, 99.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(x, 50, 7.3f), Vector3(0, -1, 0), &hit, 100.0f, 1 << 8));
        EXPECT_NEAR(hit.point.y, terrain->SampleHeight(Vector3(x, 0, 7.3f)), 1e-3f) << x;
        // A slope of 0.1 has the normal (-0.1, 1) divided by the root of 1.01, the same at every
        // x.
        EXPECT_NEAR(hit.normal.x, -0.0995f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 0.995f, 1e-3f);
    }
    // Past the far edge nothing is hit, and a ray that is too short stops above the ground.
    EXPECT_FALSE(Physics::Raycast(Vector3(150, 50, 50), Vector3(0, -1, 0), nullptr, 100.0f, 1 << 8));
    // The ray ends at y 40, while the ground at x 10 is at 1.
    EXPECT_FALSE(Physics::Raycast(Vector3(10, 50, 50), Vector3(0, -1, 0), nullptr, 10.0f, 1 << 8));
}

TEST_F(PhysicsQueryTest, RayStartingInsideAColliderDoesNotHitIt) {
    RaycastHit hit;
    // The start is the centre of Crate, and Ghost lies above it, so the downward ray goes on to
    // the ramp at 5.
    ASSERT_TRUE(Physics::Raycast(Vector3(50, 20, 50), Vector3(0, -1, 0), &hit, 100.0f, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject()->name, "Ground");
}

TEST_F(PhysicsQueryTest, SphereTestsFindTouchingCollidersOnTheMask) {
    std::vector<std::string> names;
    for (Collider* c : Physics::OverlapSphere(Vector3(50, 25, 50), 5.0f))
        names.push_back(c->gameObject()->name);
    // Sorted so the test does not depend on the order in which the query lists colliders.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Ghost"}));

    EXPECT_TRUE(Physics::CheckSphere(Vector3(50, 21.9f, 50), 1.0f, 1 << 9));  // dipping into the crate
    EXPECT_FALSE(Physics::CheckSphere(Vector3(50, 22.5f, 50), 1.0f, 1 << 9)); // half a unit above it
    EXPECT_FALSE(Physics::CheckSphere(Vector3(50, 20, 50), 3.0f, 1 << 8));    // ground far below
    EXPECT_TRUE(Physics::CheckSphere(Vector3(50, 6, 50), 2.0f, 1 << 8));      // ground at 5
    // The sphere sits inside Ghost, which is a trigger and so is left out.
    EXPECT_FALSE(
        Physics::CheckSphere(Vector3(50, 30, 50), 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsQueryTest, QueriesSeeCollidersMovedOrDisabledAfterTheNextStep) {
    GameObject* crate = GameObject::Find("Crate");
    crate->transform()->SetPosition(Vector3(10, 20, 10));
    Steps(1);
    EXPECT_FALSE(Physics::CheckSphere(Vector3(50, 20, 50), 1.5f, 1 << 9));
    EXPECT_TRUE(Physics::CheckSphere(Vector3(10, 20, 10), 1.5f, 1 << 9));
    crate->SetActive(false);
    // Syncing alone, without a step, is enough for queries to drop the disabled collider.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::CheckSphere(Vector3(10, 20, 10), 1.5f, 1 << 9));
}

} // namespace
} // namespace engine::test

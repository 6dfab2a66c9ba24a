// Collide-and-slide: walls stop and deflect the capsule, ground holds it and sets the flag.
#include "engine/physics/CharacterController.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace engine::test {
namespace {

using CharacterControllerTest = PhysicsTest;

CharacterController* Walker(Vector3 position) {
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition(position);
    auto* cc = go->AddComponent<CharacterController>();
    cc->center = Vector3(0, 1, 0);
    return cc;
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    Box("Wall", Vector3(0, 1, 3), Vector3(40, 2, 1)); // its face at z = 2.5
    CharacterController* cc = Walker(Vector3(0, 0, 0));
    for (int i = 0; i < 60; ++i)
        cc->Move(Vector3(0.1f, -0.1f, 0.1f));
    Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.z, 2.5f - 0.5f, 0.1f); // held at the wall by its radius
    EXPECT_GT(p.x, 5.0f);                // and slid along it
    EXPECT_NEAR(p.y, 0.0f, 0.1f);        // on the floor
    EXPECT_TRUE(cc->collisionFlags() & CollidedSides);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, StandsOnTerrainAndFollowsItsHeight) {
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(5);
    data->SetSize(Vector3(40, 8, 40));
    std::vector<float> h(25);
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x)
            h[z * 5 + x] = 0.1f * float(x); // 20% slope along x
    data->SetHeights(h);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(-20, 0, -20));
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->terrainData = data;
    ground->AddComponent<TerrainCollider>();

    CharacterController* cc = Walker(Vector3(-10, 10, 0));
    for (int i = 0; i < 60; ++i)
        cc->Move(Vector3(0, -0.5f, 0));
    EXPECT_TRUE(cc->isGrounded());
    Vector3 p = cc->transform()->position();
    EXPECT_NEAR(p.y, terrain->SampleHeight(p), 0.15f);
    for (int i = 0; i < 100; ++i)
        cc->Move(Vector3(0.15f, -0.2f, 0));
    p = cc->transform()->position();
    EXPECT_NEAR(p.x, 5.0f, 0.2f);
    EXPECT_NEAR(p.y, terrain->SampleHeight(p), 0.15f);
    EXPECT_TRUE(cc->isGrounded());
    // Standing still on the slope with gravity pulling every frame, it does not creep downhill.
    Vector3 standing = cc->transform()->position();
    for (int i = 0; i < 600; ++i)
        cc->Move(Vector3(0, -1.0f / 60.0f, 0));
    EXPECT_NEAR(glm::distance(cc->transform()->position(), standing), 0.0f, 0.01f);
    EXPECT_TRUE(cc->isGrounded());
    // In the air the flag goes.
    cc->Move(Vector3(0, 3, 0));
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, TriggersSeeTheController) {
    GameObject* zone = Box("Zone", Vector3(5, 1, 0), Vector3(2));
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* counter = zone->AddComponent<ContactCounter>();
    CharacterController* cc = Walker(Vector3(0, 0, 0));
    for (int i = 0; i < 10; ++i) {
        cc->Move(Vector3(0.5f, 0, 0));
        Steps(1);
    }
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->enteredBy, std::vector<std::string>{"Walker"});
    EXPECT_NEAR(cc->transform()->position().x, 5.0f, 1e-4f); // triggers do not block
}

} // namespace
} // namespace engine::test

// The follow camera settles behind its target, comes in front of walls, stays above the ground,
// and its shake fades out.
#include "engine/camera/FollowCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/terrain/Terrain.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class FollowCameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player = GameObject::Create("Player")->transform();
        cam = GameObject::Create("Camera")->AddComponent<FollowCamera>();
        cam->target = player;
    }
    Transform* player = nullptr;
    FollowCamera* cam = nullptr;
};

TEST_F(FollowCameraTest, SettlesBehindTheTargetAndTurnsWithIt) {
    player->SetPosition(Vector3(10, 0, 10));
    Frames(1);
    EXPECT_NEAR(glm::distance(cam->transform()->position(), Vector3(10, 2.5f, 4)), 0.0f, 1e-3f);
    player->SetEulerAngles(Vector3(0, 90, 0)); // now facing +x: the camera swings to -x
    Frames(180);
    EXPECT_NEAR(glm::distance(cam->transform()->position(), Vector3(4, 2.5f, 10)), 0.0f, 0.05f);
    Vector3 look = cam->transform()->forward();
    EXPECT_GT(look.x, 0.9f);
}

TEST_F(FollowCameraTest, WallsPullItInAndTheTerrainHoldsItUp) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 2, -3));
    wall->AddComponent<BoxCollider>()->size = Vector3(10, 6, 0.5f);
    cam->positionSmoothing = 0.0f;
    Frames(2);
    EXPECT_GT(cam->transform()->position().z, -3.0f + 0.25f); // in front of the wall's face
    EXPECT_LT(cam->transform()->position().z, 0.0f);

    wall->SetActive(false);
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(3);
    data->SetSize(Vector3(40, 10, 40));
    data->SetHeights(std::vector<float>(9, 0.5f)); // ground at 5, above the camera's place
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(-20, 0, -20));
    ground->AddComponent<Terrain>()->terrainData = data;
    Frames(2);
    EXPECT_NEAR(cam->transform()->position().y, 5.0f + cam->groundClearance, 1e-3f);
}

TEST_F(FollowCameraTest, ShakeMovesTheViewAndFadesOut) {
    cam->positionSmoothing = 0.0f;
    Frames(1);
    Vector3 rest = cam->transform()->position();
    cam->Shake(0.5f, 0.5f);
    Frames(1);
    EXPECT_GT(glm::distance(cam->transform()->position(), rest), 1e-3f);
    EXPECT_LE(glm::distance(cam->transform()->position(), rest), 0.5f * std::sqrt(3.0f));
    Frames(40);
    EXPECT_FALSE(cam->isShaking());
    Frames(1);
    EXPECT_NEAR(glm::distance(cam->transform()->position(), rest), 0.0f, 1e-4f);
}

} // namespace
} // namespace engine::test

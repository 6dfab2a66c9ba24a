// The follow camera settles behind its target, comes in front of walls, stays above the ground,
// and its shake fades out.
#include "engine/camera/FollowCamera.h"
#include "engine/input/Input.h"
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

// The same mouse drag turns the view by the set sensitivity, and invert flips the vertical look.
TEST_F(FollowCameraTest, LookSensitivityScalesTheTurnAndInvertFlipsThePitch) {
    cam->lookEnabled = true;
    struct Case {
        float sensitivity;
        bool invert;
        float yaw, pitch; // after a drag of 20 px right and 10 px up
    } cases[] = {{1.0f, false, 6.0f, -3.0f}, {2.0f, false, 12.0f, -6.0f}, {0.5f, true, 3.0f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        Input::SetLookSettings(c.sensitivity, 1.0f, c.invert);
        const float yaw0 = cam->lookYaw(), pitch0 = cam->lookPitch();
        Input::SetKey(KeyCode::Mouse1, true); // the mouse looks while its right button is held
        Input::AddMouseDelta({20.0f, 10.0f});
        Frames(1);
        EXPECT_NEAR(cam->lookYaw() - yaw0, c.yaw, 1e-4f);
        EXPECT_NEAR(cam->lookPitch() - pitch0, c.pitch, 1e-4f);
        // Without the button, moving the mouse (to the HUD) turns nothing.
        Input::SetKey(KeyCode::Mouse1, false);
        Input::AddMouseDelta({50.0f, 0.0f});
        Frames(1);
        EXPECT_NEAR(cam->lookYaw() - yaw0, c.yaw, 1e-4f);
    }
    Input::SetLookSettings(1.0f, 1.0f, false);
    // Left alone, the view settles behind the target again.
    Frames(600);
    EXPECT_NEAR(cam->lookYaw(), 0.0f, 0.05f);
    EXPECT_NEAR(cam->lookPitch(), 0.0f, 0.05f);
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

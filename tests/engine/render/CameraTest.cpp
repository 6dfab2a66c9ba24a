// Camera conventions the game's code relies on: a camera looks along its forward with its right on
// the right of the screen, screen points and rays agree, the main camera is found by tag, and
// world-space canvases stand where the main camera sees them.
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "tests/engine/EngineFixture.h"

#include <cmath>

using namespace engine;

namespace {

// Checks the camera's projection against numbers worked out by hand for a 1280x720 screen, whose
// centre is (640, 360). Cameras come from Make, which leaves them untagged and enabled, so a test
// that needs a main camera tags one itself. The canvas tests never call the camera's projection
// directly: they move a world-space canvas along the view axis and read the screen rect of a
// stretched child, so the result passes through both the main camera and the layout.
class CameraTest : public test::EngineTest {
protected:
    Camera* Make(const std::string& name, glm::vec3 at, glm::vec3 euler) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointsFollowTheCamerasAxesAndRaysComeBack) {
    Screen::SetResolution(1280, 720);
    for (bool ortho : {false, true}) {
        Camera* cam = Make("Cam", {1, 2, -5}, {10, 30, 0});
        cam->orthographic = ortho;
        Transform* t = cam->transform();
        // Ten units along forward must land on the screen's centre with z = 10, so z is the
        // distance in world units, not a 0..1 depth.
        glm::vec3 ahead = t->position() + t->forward() * 10.0f;
        glm::vec3 centre = cam->WorldToScreenPoint(ahead);
        EXPECT_NEAR(centre.x, 640.0f, 0.5f);
        EXPECT_NEAR(centre.y, 360.0f, 0.5f);
        EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
        EXPECT_GT(cam->WorldToScreenPoint(ahead + t->right()).x, centre.x + 1.0f) << "right is on the right";
        EXPECT_GT(cam->WorldToScreenPoint(ahead + t->up()).y, centre.y + 1.0f) << "up is up";
        // Off centre on both axes, by different amounts and signs, so a swapped or mirrored axis
        // cannot cancel out on the way back.
        glm::vec3 world = ahead + t->right() * 2.0f - t->up();
        glm::vec3 screen = cam->WorldToScreenPoint(world);
        Ray ray = cam->ScreenPointToRay(screen);
        // The point of the ray nearest to world; it equals world only if the ray passes through
        // it. The dot product is a length along the ray only while direction has unit length.
        glm::vec3 back = ray.origin + ray.direction * glm::dot(world - ray.origin, ray.direction);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f) << (ortho ? "orthographic" : "perspective");
    }
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraAndAllDrawInDepthOrder) {
    Camera* plain = Make("Plain", {}, {});
    // Created before Main and given the same tag, so a lookup that ignored the enabled state could
    // find this one.
    Camera* off = Make("Off", {}, {});
    off->gameObject()->SetTag("MainCamera");
    off->SetEnabled(false);
    Camera* main = Make("Main", {}, {});
    main->gameObject()->SetTag("MainCamera");
    main->depth = 5;
    plain->depth = -1;
    EXPECT_EQ(Camera::main(), main);
    std::vector<Camera*> all = Camera::allCameras();
    // The disabled camera is left out of the list.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], plain);
    EXPECT_EQ(all[1], main);
    // The component stays enabled, but its object is inactive; the untagged Plain does not step in
    // as main.
    main->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace

TEST_F(CameraTest, AWorldSpaceCanvasStandsWhereTheMainCameraSeesItAtTheSizeItHasThere) {
    Screen::SetResolution(1280, 720);
    Camera* cam = Make("Main", {0, 0, -10}, {0, 0, 0});
    cam->gameObject()->SetTag("MainCamera");
    GameObject* canvasObject = GameObject::Create("Bar");
    auto* rect = canvasObject->AddComponent<RectTransform>();
    rect->sizeDelta = {100.0f, 10.0f};
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = 0.01f; // one world unit wide
    GameObject* fill = GameObject::Create("Fill", canvasObject->transform());
    fill->AddComponent<RectTransform>()->SetAnchorsStretch();

    // Pixels per world unit at distance 10: 720 / (2 * 10 * tan 30°), about 62.4. It relies on a
    // new camera having a vertical field of view of 60 degrees.
    const float pixelsPerUnit = 720.0f / (2.0f * 10.0f * std::tan(glm::radians(30.0f)));
    for (float distance : {10.0f, 20.0f}) {
        // The camera stands at z = -10, so distance 20 puts the canvas at z = 10, where it is
        // about 31 px wide.
        canvasObject->transform()->SetPosition({0, 0, distance - 10.0f});
        const Rect r = fill->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_NEAR(r.center().x, 640.0f, 0.5f);
        EXPECT_NEAR(r.center().y, 360.0f, 0.5f);
        EXPECT_NEAR(r.width, pixelsPerUnit * 10.0f / distance, 0.5f) << "farther is smaller";
        EXPECT_NEAR(r.height, r.width / 10.0f, 0.1f);
    }
    // Five units behind the camera, where a projection without a check could still give a mirrored
    // rect.
    canvasObject->transform()->SetPosition({0, 0, -15});
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->GetScreenRect().width, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, AWorldSpaceCanvasNeverGrowsPastItsScreenSizeAndHidesRightAtTheCamera) {
    Screen::SetResolution(1280, 720);
    Camera* cam = Make("Main", {0, 0, -10}, {0, 0, 0});
    cam->gameObject()->SetTag("MainCamera");
    GameObject* canvasObject = GameObject::Create("Bar");
    canvasObject->AddComponent<RectTransform>()->sizeDelta = {100.0f, 10.0f};
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = 0.01f;
    canvas->maxScreenWidth = 120.0f;
    canvas->minCameraDistance = 1.0f;
    GameObject* fill = GameObject::Create("Fill", canvasObject->transform());
    fill->AddComponent<RectTransform>()->SetAnchorsStretch();
    // About 623.5 px, so the one-unit-wide canvas would measure about 416 px at 1.5 units without
    // the limit.
    const float pixelsPerUnit = 720.0f / (2.0f * std::tan(glm::radians(30.0f))); // at one unit
    struct Case {
        float distance, width;
    } cases[] = {
        {20.0f, pixelsPerUnit / 20.0f}, // far: its own size (31 px)
        {5.0f, 120.0f},                 // near: held at the limit (it would be 125 px)
        {1.5f, 120.0f},                 // beside the camera: still the limit, not a slab
        {0.9f, 0.0f},                   // right at the camera: hidden
    };
    for (const Case& c : cases) {
        canvasObject->transform()->SetPosition({0, 0, c.distance - 10.0f});
        const Rect r = fill->GetComponent<RectTransform>()->GetScreenRect();
        EXPECT_NEAR(r.width, c.width, 0.5f) << c.distance;
        // A hidden canvas has no width, so its centre is not checked.
        if (c.width > 0.0f) {
            EXPECT_NEAR(r.center().x, 640.0f, 0.5f) << "still centred on its owner";
        }
    }
}

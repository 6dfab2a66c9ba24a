// The small scene behaviours: the bobbing object's reversal, timed removal, the minimap toggle, the
// unique name counter, detaching and travelling, forces along the object's own axes, UI sliding.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/RectTransform.h"
#include "tests/world/WorldFixture.h"
#include "world/AutoAddForce.h"

#include "world/DestroyObjectC.h"
#include "world/DontDestroyOnloadC.h"
#include "world/FairyMeteorAddForceDemo.h"
#include "world/MinimapOnOffC.h"
#include "world/MoveImage.h"
#include "world/UniqueEntityNameGenerator.h"
#include "world/Unparent.h"
#include "world/UpDownObjectC.h"
#include <cmath>

using namespace engine;

namespace {

class SmallBehavioursTest : public WorldFixture {};

TEST_F(SmallBehavioursTest, UpDownObjectRisesForAboutASecondThenSinksBack) {
    auto* bob = GameObject::Create("Bob")->AddComponent<UpDownObjectC>();
    // The starting height is stored first, so an index into the list equals the number of frames
    // run. The 200 frames leave room for a rise of about 60 and a descent of the same length.
    std::vector<float> ys{0.0f};
    for (int f = 0; f < 200; ++f) {
        Frames(1);
        ys.push_back(bob->transform()->position().y);
    }
    // Frames until the motion turns: up first, then down.
    auto turn = [&](size_t from, bool rising) {
        // Walks forward while the sign of the step matches and returns the index where it stops.
        // Equal heights end a rise but count as part of a descent; if the motion doesn't turn, the
        // last index is returned.
        size_t f = from;
        while (f + 1 < ys.size() && (ys[f + 1] > ys[f]) == rising)
            ++f;
        return f;
    };
    const size_t top = turn(0, true);
    EXPECT_GE(top, 60u);
    EXPECT_LE(top, 62u) << "one frame more than a second at most";
    // The object climbs 5 units a second, so 60 frames give a height of 5 and 61 frames about
    // 5.08.
    EXPECT_NEAR(ys[top], 5.0f * float(top) / 60.0f, 1e-3f);
    const size_t bottom = turn(top, false);
    EXPECT_NEAR(double(bottom - top), double(top), 1.0) << "sinks for about as long";
    // One frame of travel is 5 / 60, about 0.083, so the tolerance allows the turn to come one
    // frame early or late.
    EXPECT_NEAR(ys[bottom], 0.0f, 0.1f);
}

TEST_F(SmallBehavioursTest, DestroyObjectRemovesAfterItsDuration) {
    struct Case {
        float duration;
        // At 60 frames a second, 1.5 s is 90 frames: the object must exist after 89 and be gone
        // after 91, which leaves a frame of slack for rounding. With a duration of zero only the
        // removal after one frame is checked.
        int aliveFrames; // frames after which it still exists
    } cases[] = {{0.0f, 0}, {1.5f, 89}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Spark");
        go->AddComponent<DestroyObjectC>()->duration = c.duration;
        // The Ref turns false once the object is destroyed, so it can still be tested when the raw
        // pointer must no longer be used.
        Ref<GameObject> ref = go;
        Frames(c.aliveFrames);
        EXPECT_TRUE(c.aliveFrames == 0 || ref) << c.duration;
        Frames(c.aliveFrames == 0 ? 1 : 2);
        EXPECT_FALSE(ref) << "duration " << c.duration;
    }
}

TEST_F(SmallBehavioursTest, MinimapKeyFlipsTheCameraAndIsIgnoredWithoutOne) {
    GameObject* cam = GameObject::Create("MinimapCamera");
    auto* withCam = GameObject::Create("Toggle")->AddComponent<MinimapOnOffC>();
    withCam->minimapCam = cam;
    // This toggle has no camera and receives the same key presses, so the error count at the end
    // covers its empty reference.
    GameObject::Create("Bare")->AddComponent<MinimapOnOffC>();
    Frames(1);
    Press(KeyCode::M);
    EXPECT_FALSE(cam->activeSelf());
    Press(KeyCode::M);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_EQ(LoggedCount("error"), 0u);
}

TEST_F(SmallBehavioursTest, UniqueNamesCountFromZero) {
    struct Case {
        std::vector<std::string> existing;
        std::string expected;
    } cases[] = {
        {{}, "Wolf"},
        {{"Bear"}, "Wolf"},
        {{"Wolf"}, "Wolf0"},
        {{"Wolf", "Wolf0"}, "Wolf1"},
        {{"Wolf0"}, "Wolf"},
        {{"Wolf", "Wolf0", "Wolf1", "Wolf2", "Wolf3", "Wolf4", "Wolf5", "Wolf6", "Wolf7", "Wolf8", "Wolf9"},
         "Wolf10"},
    };
    // The plain name is used whenever it is free, even if Wolf0 is taken. Otherwise suffixes are
    // tried upwards from 0, so with Wolf and Wolf0 to Wolf9 in use the result is Wolf10.
    for (const Case& c : cases)
        EXPECT_EQ(UniqueEntityNameGenerator::GenerateUniqueName("Wolf", c.existing), c.expected);
}

TEST_F(SmallBehavioursTest, UnparentedObjectTravelsWithThePlayerAndEndsWithIt) {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->AddComponent<DontDestroyOnloadC>();
    player->transform()->SetPosition({3, 0, 4});
    GameObject* shadow = GameObject::Create("Shadow", player->transform());
    // The player at (3, 0, 4) plus this offset puts the shadow at (3, 2, 4) in the world.
    // Detaching without keeping the world position would leave it at (0, 2, 0).
    shadow->transform()->SetLocalPosition({0, 2, 0});
    shadow->AddComponent<Unparent>();
    Ref<GameObject> ref = shadow;
    Frames(2);
    EXPECT_EQ(shadow->transform()->parent(), nullptr);
    EXPECT_EQ(shadow->transform()->position(), Vector3(3, 2, 4)) << "world position kept";
    SceneManager::LoadScene("Far");
    Frames(2);
    ASSERT_TRUE(ref) << "survives the load while the player does";
    Destroy(player);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(SmallBehavioursTest, ForcesPushAlongTheirDirections) {
    // AutoAddForce's direction is in the object's own space; the meteor's is in world space.
    const Vector3 gravity = Physics::gravity();
    Physics::SetGravity({0, 0, 0});
    auto body = [](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
        // The turn makes an object's own axes differ from the world's. Without it both forces
        // would point along world -z and the test could not tell the two spaces apart.
        go->transform()->SetEulerAngles({0, 90, 0});
        return go;
    };
    GameObject* pushed = body("Pushed");
    pushed->AddComponent<AutoAddForce>()->force = 50.0f;
    GameObject* meteor = body("Meteor");
    // Moved well away from the other body so that the two boxes cannot collide and disturb each
    // other's velocity.
    meteor->transform()->SetPosition({0, 0, 50});
    auto* m = meteor->AddComponent<FairyMeteorAddForceDemo>();
    m->direction = {0, 0, -1};
    m->strength = 50;
    Frames(3);
    const Vector3 v = pushed->GetComponent<Rigidbody>()->velocity();
    EXPECT_LT(v.x, -0.1f) << "own -z of an object turned 90 degrees is world -x";
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
    const Vector3 w = meteor->GetComponent<Rigidbody>()->velocity();
    EXPECT_LT(w.z, -0.1f);
    EXPECT_NEAR(w.x, 0.0f, 1e-3f);
    // Gravity is global, so the saved value goes back for later tests. The checks above use
    // EXPECT, which carries on after a failure and still reaches this line; an ASSERT would return
    // before it.
    Physics::SetGravity(gravity);
}

TEST_F(SmallBehavioursTest, MoveImageStepsInThreeDimensionsAndEasesItsSize) {
    auto badge = [](const char* name, Vector3 to) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* move = go->AddComponent<MoveImage>();
        move->onMoving = move->onScaling = true;
        move->destinationPosition = to;
        move->speed = 60.0f; // one unit per frame at 60 Hz
        move->size = {100, 160};
        move->scalingSpeed = 60.0f;
        return go->GetComponent<RectTransform>();
    };
    RectTransform* flat = badge("Flat", {30, 0, 0});
    // Each frame's step starts again from z = 0 towards a point 40 behind the plane, so it is shortened.
    RectTransform* deep = badge("Deep", {30, 0, 40});
    Frames(2);
    // The first step covers 30 / 50 = 0.6 in x, as the target is 50 away. The second starts at x =
    // 0.6 with z back at 0, so 29.4 remain in x and 40 in depth, giving about 0.592.
    const float second = 29.4f / std::sqrt(29.4f * 29.4f + 1600.0f);
    EXPECT_NEAR(deep->anchoredPosition.x, 0.6f + second, 1e-4f);
    EXPECT_NEAR(flat->anchoredPosition.x, 2.0f, 1e-4f);
    EXPECT_NEAR(flat->sizeDelta.y, 102.0f, 1e-3f);
    // After 72 frames in all, the flat badge has had time for its 30 units of travel and 60 units
    // of growth. The exact comparisons below require both to stop on their targets without
    // overshooting.
    Frames(70);
    EXPECT_EQ(flat->anchoredPosition, Vector2(30, 0));
    EXPECT_EQ(flat->sizeDelta, Vector2(100, 160));
    EXPECT_LT(deep->anchoredPosition.x, 30.0f);
}

} // namespace

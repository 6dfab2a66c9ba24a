// The first-person walker on a box floor: it steers only after a ground contact, runs with Left
// Shift (footsteps only while W is held), jumps at the take-off speed, and stands still on ground
// that is tagged; the mouse look turns the body left and right and clamps the camera's pitch.
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/world/PopulationFixture.h"
#include "world/QuorlCharacterController.h"
#include "world/QuorlHideMouse.h"
#include "world/QuorlMouseLook.h"

#include <cmath>

using namespace engine;
using Quorl::Example::Player::QuorlCharacterController;

namespace {

// Moves the walker and the mouse look with simulated input over real physics frames and reads back
// speed, position and angles. Walker builds the floor and a settled body for the movement tests;
// the look test makes its own objects and needs no floor. A key set to true stays down until it is
// set to false, so each test releases its keys before the next step. No population system takes
// part; the base class only supplies the scene.
class QuorlWalkerTest : public PopulationFixture {
protected:
    QuorlCharacterController* Walker(const std::string& floorTag = "Untagged") {
        GameObject* floor = GameObject::Create("Floor");
        floor->SetTag(floorTag);
        floor->AddComponent<BoxCollider>()->size = Vector3(200, 1, 200);
        // A box 1 high centred at -0.5 has its top at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        GameObject* p = GameObject::Create("Walker");
        p->transform()->SetPosition({0, 0.05f, 0});
        p->AddComponent<Rigidbody>()->mass = 70.0f;
        auto* capsule = p->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.6f;
        // Half the height of 1.6 puts the capsule's lower end at the object's origin, so the
        // walker's y is its height above the floor.
        capsule->center = Vector3(0, 0.8f, 0);
        steps = p->AddComponent<AudioSource>();
        auto* w = p->AddComponent<QuorlCharacterController>();
        w->footStepSound = nullptr;
        w->walkFootStepSeconds = 0.5f;
        w->runFootStepSeconds = 0.3f;
        Frames(30); // settle on the floor
        return w;
    }
    AudioSource* steps = nullptr;
};

TEST_F(QuorlWalkerTest, RunsSidewaysWithoutFootstepsAndJumpsAtTheTakeOffSpeed) {
    QuorlCharacterController* w = Walker();
    // The take-off speed for a height h under a pull g is the root of 2 * h * g. With a jump
    // height of 2, the 120 stands for a pull of 30, which gives a speed of about 10.95.
    EXPECT_FLOAT_EQ(w->CalculateJumpVerticalwalkSpeed(), std::sqrt(120.0f));
    EXPECT_TRUE(w->rb->freezeRotation());
    // The body's own gravity is off because the controller pulls the walker down itself; with both
    // on it would fall too fast and jump too low.
    EXPECT_FALSE(w->rb->useGravity);
    Input::SetKey(KeyCode::LeftShift, true);
    Input::SetKey(KeyCode::A, true);
    Frames(60);
    // Left is negative x, and 12 is the running speed, twice the 6 that W alone gives below.
    EXPECT_NEAR(w->rb->velocity().x, -12.0f, 0.5f);
    EXPECT_EQ(w->footStepTimer, 0.0f); // the running timer counts only while W is held
    Input::SetKey(KeyCode::A, false);
    Input::SetKey(KeyCode::LeftShift, false);
    Input::SetKey(KeyCode::W, true);
    Frames(20);
    EXPECT_NEAR(w->rb->velocity().z, 6.0f, 0.5f);
    EXPECT_GT(w->footStepTimer, 0.0f);
    Input::SetKey(KeyCode::W, false);
    // Lets the walker come to rest, so the jump starts straight up from the floor.
    Frames(30);

    Input::SetKey(KeyCode::Space, true);
    Frames(2);
    Input::SetKey(KeyCode::Space, false);
    float top = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Keeps the highest point seen, since the peak may come in any frame. At a speed of 10.95
        // against a pull of 30 the climb takes about 0.37 seconds, well within the 60 frames.
        top = std::max(top, w->transform()->position().y);
    }
    EXPECT_NEAR(top, 2.0f, 0.4f); // jumpHeight
}

TEST_F(QuorlWalkerTest, OnTaggedGroundItCannotSteer) {
    QuorlCharacterController* w = Walker("Wall");
    Input::SetKey(KeyCode::W, true);
    Frames(30);
    Input::SetKey(KeyCode::W, false);
    EXPECT_NEAR(w->rb->velocity().z, 0.0f, 0.01f);
    // The same floor with the same tag now counts as ground, so the same key brings the full
    // walking speed of 6.
    w->onlyJumpOnUntagged = false;
    Input::SetKey(KeyCode::W, true);
    Frames(30);
    Input::SetKey(KeyCode::W, false);
    EXPECT_NEAR(w->rb->velocity().z, 6.0f, 0.5f);
}

TEST_F(QuorlWalkerTest, MouseLookTurnsTheBodyAndClampsThePitchAndEscapeFreesTheCursor) {
    GameObject* body = GameObject::Create("Body");
    GameObject* eye = GameObject::Create("Eye", body->transform());
    auto* look = eye->AddComponent<Quorl::Example::Player::QuorlMouseLook>();
    look->characterBody = body;
    // The clamp values are whole ranges, split evenly to both sides: 90 allows a pitch from -45 to
    // 45.
    look->clampInDegrees = Vector2(360.0f, 90.0f);
    auto* hide = body->AddComponent<Quorl::Example::Player::QuorlHideMouse>();
    Frames(1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
    EXPECT_FALSE(Cursor::visible());
    Input::AddMouseDelta({600.0f, 0.0f}); // 0.1 per pixel, times sensitivity and smoothing: 90 degrees
    // Smoothing spreads the movement over several frames, so the angle is read only after it has
    // settled.
    Frames(60);
    EXPECT_NEAR(look->mouseAbsolute().x, 90.0f, 0.01f);
    const Vector3 forward = body->transform()->forward();
    // A body facing along z that turns 90 degrees to the right faces along positive x.
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    // Far more than the pitch can take, so the angle must stop at half of 90, which is 45.
    Input::AddMouseDelta({0.0f, 2000.0f});
    Frames(60);
    EXPECT_FLOAT_EQ(look->mouseAbsolute().y, 45.0f);

    // Held for a single frame, so the switch is made once.
    Input::SetKey(KeyCode::Escape, true);
    Frames(1);
    Input::SetKey(KeyCode::Escape, false);
    EXPECT_FALSE(hide->MouseToggle);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

} // namespace

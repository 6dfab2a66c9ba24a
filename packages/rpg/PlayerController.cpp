/*
 * Moves the player's character each frame from input: the stick becomes a walk relative to the
 * view, gravity and jumps become a vertical speed, and both go as one motion to the character
 * controller. The ground state found after that move steers the next frame, so speed, air time,
 * last ground height and jump count are carried between updates. When an airborne stretch ends on
 * the ground, its length and drop are turned into fall damage on the character's status.
 */
#include "packages/rpg/PlayerController.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "packages/rpg/AnimatorDriver.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/GameConditions.h"

#include <cmath>

using namespace engine;

namespace rpg {

void PlayerController::Start() {
    if (!view) {
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) view = cam->transform();
    }
    if (!fallDamage.controller) fallDamage.controller = GetComponent<CharacterController>();
    groundY_ = transform()->position().y;
}

void PlayerController::Land(float airTime, float drop) {
    const int percent = fallDamage.DamageFor(airTime, drop);
    if (percent <= 0) return;
    if (Combatant* status = Combatant::Of(gameObject())) status->FallingDamage(percent);
    if (fallDamage.hitEffect)
        Instantiate(fallDamage.hitEffect.get(), transform()->position(), transform()->rotation());
}

// Without this reset a character disabled in mid-fall would come back with its old speed and air
// time, and the next landing would count them.
void PlayerController::OnEnable() {
    verticalSpeed_ = 0.0f;
    airTime_ = 0.0f;
    jumps_ = 0;
    grounded_ = true;
    groundY_ = transform()->position().y;
}

void PlayerController::Update() {
    const float dt = Time::deltaTime();
    Combatant* status = Combatant::Of(gameObject());
    auto* attack = GetComponent<CharacterAttack>();
    // Being held only blanks the stick and the jump; gravity still runs below, so a character
    // frozen in the air keeps falling.
    const bool held = GameConditions::freezeAll || (status && (status->IsFrozen() || status->IsDead())) ||
                      (attack && attack->HoldsStill());

    glm::vec2 stick(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    if (held) stick = glm::vec2(0.0f);
    Transform* basis = view ? view.get() : transform();
    Vector3 forward = basis->forward();
    forward.y = 0.0f;
    // A view pointing straight up or down has no flat heading left to normalize, so world +Z
    // stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
    const Vector3 right(forward.z, 0.0f, -forward.x);
    Vector3 wish = forward * stick.y + right * stick.x;
    const bool running = Input::GetAction("Run");
    const float speed = (running ? runSpeed : walkSpeed) * glm::length(stick);
    if (glm::length(wish) > 1e-3f) wish = glm::normalize(wish);

    const bool jump = !held && Input::GetButtonDown("Jump");
    CharacterController* cc =
        fallDamage.controller ? fallDamage.controller.get() : GetComponent<CharacterController>();
    if (grounded_) {
        verticalSpeed_ = -1.0f; // keeps it pressed onto slopes
        jumps_ = 0;
        groundY_ = transform()->position().y;
        if (jump) {
            verticalSpeed_ = jumpSpeed;
            jumps_ = 1;
        }
    } else {
        verticalSpeed_ -= gravity * dt;
        // Needs exactly one jump from the ground: after walking off a ledge the count is 0, so no
        // jump in the air follows.
        const bool second = jumps_ == 1 && status && status->CanDoubleJump();
        if (jump && second) {
            verticalSpeed_ = jumpSpeed;
            jumps_ = 2;
        }
    }
    const Vector3 motion = wish * speed * dt + Vector3(0.0f, verticalSpeed_ * dt, 0.0f);
    bool nowGrounded;
    if (cc) {
        cc->Move(motion);
        nowGrounded = cc->isGrounded();
    } else {
        transform()->SetPosition(transform()->position() + motion);
        nowGrounded = false;
    }
    if (!grounded_) airTime_ += dt;
    if (!grounded_ && nowGrounded) {
        // Must run before groundY_ is refreshed on the next grounded frame. Leaving ground at
        // height 10 and landing at 4 gives a drop of 6; landing higher gives a negative one.
        Land(airTime_, groundY_ - transform()->position().y);
        airTime_ = 0.0f;
    }
    if (grounded_ && !nowGrounded && verticalSpeed_ <= 0.0f) verticalSpeed_ = 0.0f; // walked off a ledge
    grounded_ = nowGrounded;

    if (speed > 0.01f) {
        const float want = std::atan2(wish.x, wish.z) * Mathf::Rad2Deg;
        const float have = transform()->eulerAngles().y;
        // The signed short way round: from 350 to 10 degrees it is 20, not -340. At 720 degrees a
        // second and a 0.02 s frame the step is 14.4, so this frame turns to 364.4.
        const float delta = Mathf::DeltaAngle(have, want);
        const float step = turnSpeed * dt;
        transform()->SetEulerAngles(
            Vector3(0, std::fabs(delta) <= step ? want : have + (delta > 0 ? step : -step), 0));
    }
    if (auto* driver = GetComponent<AnimatorDriver>()) driver->SetSpeed(speed);
}

} // namespace rpg

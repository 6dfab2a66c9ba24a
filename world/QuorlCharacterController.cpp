/*
 * Moves a rigid body by correcting its velocity towards the input once per physics step.
 * OnCollisionStay raises grounded, and FixedUpdate uses it for steering, footsteps and jumping,
 * then clears it. Awake must have found the body first, or FixedUpdate does nothing.
 */
#include "world/QuorlCharacterController.h"

#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Time.h"

#include <glm/glm.hpp>

#include <cmath>

using namespace engine;

namespace Quorl::Example::Player {

void QuorlCharacterController::Awake() {
    audioSource = GetComponent<AudioSource>();
    rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.get()) {
        // Collisions must not tip the walker over, and built-in gravity would add to the one
        // FixedUpdate applies.
        body->SetFreezeRotation(true);
        body->useGravity = false;
    }
}

float QuorlCharacterController::CalculateJumpVerticalwalkSpeed() const {
    // Launch speed that just reaches jumpHeight, from v² = 2gh: height 2 and gravity 30 give the
    // root of 120, about 10.95. A negative product would yield NaN.
    return std::sqrt(2.0f * jumpHeight * gravity);
}

void QuorlCharacterController::PlayFootStep() {
    if (AudioSource* source = audioSource.get()) {
        source->SetPitch(Random::Range(0.9f, 1.1f));
        source->PlayOneShot(footStepSound.get());
    }
    footStepTimer = 0.0f;
}

void QuorlCharacterController::FixedUpdate() {
    Rigidbody* body = rb.get();
    if (!body) return;
    const float dt = Time::deltaTime();
    if (grounded) {
        const bool running = Input::GetAction("Run"); // Left Shift unless rebound
        const Vector3 local(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
        const Vector3 desired = transform()->TransformDirection(local) * (running ? runSpeed : walkSpeed);
        velocity = body->velocity();
        velocityChange = desired - velocity;
        // Limits the correction per axis: going from -4 to 12 asks for 16 but gets 10 in this
        // step. The vertical part is zeroed so steering doesn't disturb falling or jumping.
        velocityChange.x = glm::clamp(velocityChange.x, -maxVelocityChange, maxVelocityChange);
        velocityChange.z = glm::clamp(velocityChange.z, -maxVelocityChange, maxVelocityChange);
        velocityChange.y = 0.0f;
        body->AddForce(velocityChange, ForceMode::VelocityChange);

        if (running) {
            if (Input::GetKey(KeyCode::W)) footStepTimer += dt;
            if (footStepTimer >= runFootStepSeconds && audioSource) PlayFootStep();
        } else if (Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::S) ||
                   Input::GetKey(KeyCode::D)) {
            footStepTimer += dt;
            if (footStepTimer >= walkFootStepSeconds && audioSource) PlayFootStep();
        }

        // Sets the vertical speed rather than adding to it, so jump height doesn't depend on the
        // speed before.
        if (canJump && Input::GetButton("Jump"))
            body->SetVelocity(Vector3(velocity.x, CalculateJumpVerticalwalkSpeed(), velocity.z));
    }
    // Scaled by mass, so every body accelerates by gravity alike, on the ground and in the air.
    body->AddForce(Vector3(0.0f, -gravity * body->mass, 0.0f));
    // A fresh contact must raise it again; otherwise the walker could steer and jump after leaving
    // a ledge.
    grounded = false;
}

void QuorlCharacterController::OnCollisionStay(const Collision& collision) {
    GameObject* other = collision.gameObject.get();
    if (!onlyJumpOnUntagged || (other && other->CompareTag("Untagged"))) grounded = true;
}

} // namespace Quorl::Example::Player

/*
 * Turns the input axes into a horizontal wish vector, adds a vertical speed kept between frames,
 * moves the controller once with both, and then turns the body towards the wish.
 */
#include "content/sandbox/SandboxWalker.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"

#include <cmath>

using namespace engine;

namespace content {

void SandboxWalker::Update() {
    auto* cc = GetComponent<CharacterController>();
    if (!cc) return;
    float dt = Time::deltaTime();
    Transform* basis = view ? view.get() : transform();
    Vector3 forward = basis->forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
    // Forward turned a quarter about the vertical: (0, 0, 1) gives (1, 0, 0).
    Vector3 right(forward.z, 0.0f, -forward.x);
    Vector3 wish = forward * Input::GetAxis("Vertical") + right * Input::GetAxis("Horizontal");
    // Two full axes would give a length of 1.41, so diagonals are cut to 1 while smaller inputs
    // keep their size.
    if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
    float speed = Input::GetKey(KeyCode::LeftShift) ? runSpeed : walkSpeed;

    if (cc->isGrounded()) {
        verticalSpeed_ = -1.0f; // keeps it pressed onto slopes
        if (Input::GetButtonDown("Jump")) verticalSpeed_ = jumpSpeed;
    } else {
        verticalSpeed_ -= gravity * dt;
    }
    cc->Move(wish * speed * dt + Vector3(0, verticalSpeed_ * dt, 0));
    if (glm::length(wish) > 0.01f) {
        float want = std::atan2(wish.x, wish.z) * Mathf::Rad2Deg;
        float have = transform()->eulerAngles().y;
        float delta = Mathf::DeltaAngle(have, want);
        // At 540 degrees per second a 0.02 s frame turns at most 10.8 degrees; a smaller remainder
        // snaps to the target, which avoids overshooting.
        float step = turnSpeed * dt;
        transform()->SetEulerAngles(
            Vector3(0, std::fabs(delta) <= step ? want : have + (delta > 0 ? step : -step), 0));
    }
}

} // namespace content

/*
 * Turns mouse movement into smoothed, accumulated angles and rebuilds the rotations from them each
 * frame. Start records the initial angles as the base, and Update applies the accumulated yaw and
 * pitch as offsets from it.
 */
#include "world/QuorlMouseLook.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace Quorl::Example::Player {

void QuorlMouseLook::Start() {
    const Vector3 own = transform()->localEulerAngles();
    targetDirection = Vector2(own.x, own.y);
    if (GameObject* body = characterBody.get()) {
        const Vector3 e = body->transform()->localEulerAngles();
        targetCharacterDirection = Vector2(e.x, e.y);
    }
}

void QuorlMouseLook::Update() {
    const Quaternion base = Mathf::Euler(Vector3(targetDirection.x, targetDirection.y, 0.0f));
    const Quaternion bodyBase =
        Mathf::Euler(Vector3(targetCharacterDirection.x, targetCharacterDirection.y, 0.0f));
    const Vector2 delta(Input::GetAxisRaw("Mouse X") * sensitivity.x * smoothing.x,
                        Input::GetAxisRaw("Mouse Y") * sensitivity.y * smoothing.y);
    // Moves a 1/smoothing share towards the scaled input, so smoothing must not be 0. A raw 1 at
    // sensitivity 0.5 and smoothing 3 gives a delta of 1.5, and the first frame adds 0.5.
    _smoothMouse.x = Mathf::Lerp(_smoothMouse.x, delta.x, 1.0f / smoothing.x);
    _smoothMouse.y = Mathf::Lerp(_smoothMouse.y, delta.y, 1.0f / smoothing.y);
    _mouseAbsolute += _smoothMouse;
    // The limit is a total range, so 180 allows 90 degrees either way, and 360 or more means
    // unlimited.
    if (clampInDegrees.x < 360.0f)
        _mouseAbsolute.x = Mathf::Clamp(_mouseAbsolute.x, -clampInDegrees.x * 0.5f, clampInDegrees.x * 0.5f);
    if (clampInDegrees.y < 360.0f)
        _mouseAbsolute.y = Mathf::Clamp(_mouseAbsolute.y, -clampInDegrees.y * 0.5f, clampInDegrees.y * 0.5f);

    const Vector3 right = base * Vector3(1, 0, 0);
    transform()->SetLocalRotation(glm::angleAxis(glm::radians(-_mouseAbsolute.y), right) * base);
    if (GameObject* body = characterBody.get()) {
        Transform* t = body->transform();
        const Vector3 up = t->up();
        t->SetLocalRotation(glm::angleAxis(glm::radians(_mouseAbsolute.x), up) * bodyBase);
    } else {
        // Expresses world up in the camera's own axes, so yaw keeps the horizon level. It reads
        // the rotation set above, so pitch must be applied first.
        const Vector3 worldUpHere = transform()->InverseTransformDirection(Vector3(0, 1, 0));
        transform()->SetLocalRotation(transform()->localRotation() *
                                      glm::angleAxis(glm::radians(_mouseAbsolute.x), worldUpHere));
    }
}

} // namespace Quorl::Example::Player

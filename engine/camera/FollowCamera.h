// FollowCamera: keeps its object behind and above a target for the third-person view, eased
// towards its place, pulled in front of walls and kept above the terrain, with a decaying shake.
// It only moves its own transform; the Camera component on the same object draws from there.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

#include <cstdint>

namespace engine {

class FollowCamera final : public Behaviour {
    KES_COMPONENT(FollowCamera, Behaviour)
public:
    Ref<Transform> target;
    // Behind the target, and above its origin.
    float distance = 6.0f;
    float height = 2.5f;
    // The point looked at, above the target's origin.
    float targetHeight = 1.2f;
    // How quickly position and heading catch up (per second; 0: at once).
    float positionSmoothing = 8.0f;
    float rotationSmoothing = 5.0f;
    // Stay behind the target's facing; otherwise keep `yaw`.
    bool followTargetRotation = true;
    float yaw = 0.0f;
    // Colliders on these layers pull the camera in; the target's own are ignored.
    int collisionMask = Physics::DefaultRaycastLayers;
    // Gap kept in front of what the camera would go behind, and above the terrain.
    float collisionPadding = 0.3f;
    float groundClearance = 0.6f;

    // Looking around with the "Look X"/"Look Y" axes (the right stick, or the mouse while its right
    // button is held or the cursor is locked): degrees per axis unit, the pitch range, and how long
    // the view stays where the player turned it before easing back behind the target.
    bool lookEnabled = false;
    float lookDegreesPerUnit = 3.0f;
    float minPitch = -20.0f;
    float maxPitch = 45.0f;
    float lookHoldSeconds = 1.5f;
    float lookYaw() const { return lookYaw_; }
    float lookPitch() const { return lookPitch_; }

    // Shakes the view by up to `strength` units, fading out over `duration` seconds.
    void Shake(float strength, float duration);
    bool isShaking() const { return shakeLeft_ > 0.0f; }
    // Jumps to the resting place behind the target (after a teleport or a new target).
    void SnapToTarget();

    void LateUpdate() override;

private:
    Vector3 DesiredPosition(float headingDegrees) const;
    void ApplyLook(float dt);
    float NextNoise();

    float heading_ = 0.0f;
    float lookYaw_ = 0.0f;   // the player's turn on top of the heading
    float lookPitch_ = 0.0f; // degrees above (positive) the resting view
    float lookHold_ = 0.0f;
    bool placed_ = false;
    float shakeStrength_ = 0.0f;
    float shakeDuration_ = 0.0f;
    float shakeLeft_ = 0.0f;
    uint32_t noise_ = 0x2545f491u;
    // The shake offset added last frame, taken out before easing so it does not accumulate.
    Vector3 lastShake_{0.0f};
};

} // namespace engine

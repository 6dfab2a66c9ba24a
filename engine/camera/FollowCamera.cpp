/*
 * Computes where the camera should stand and moves it part of the way there each LateUpdate. The
 * heading is eased first, from the target's facing or the fixed yaw plus the player's look;
 * DesiredPosition turns it into a place clear of walls and ground; the position is eased towards
 * that, and the shake is added last. SnapToTarget skips the easing and also runs on the first
 * update with a target.
 */
#include "engine/camera/FollowCamera.h"

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "engine/terrain/Terrain.h"

#include <cmath>

namespace engine {

void FollowCamera::Shake(float strength, float duration) {
    // Keeps shakeDuration_ above 0 whenever a shake is running, which LateUpdate relies on when it
    // divides by it.
    if (strength <= 0.0f || duration <= 0.0f) return;
    // A stronger shake replaces a weaker one still running.
    float current = shakeDuration_ > 0 ? shakeStrength_ * shakeLeft_ / shakeDuration_ : 0.0f;
    // Compares with what is left of the old shake: strength 1 over 2 seconds with 0.5 left counts
    // as 0.25, so 0.2 is dropped and 0.3 takes over.
    if (strength < current) return;
    shakeStrength_ = strength;
    shakeDuration_ = duration;
    shakeLeft_ = duration;
}

// An xorshift generator. Its state must not be 0, since 0 would yield 0 forever; the nonzero seed
// ensures that.
float FollowCamera::NextNoise() {
    // Its own generator: shaking must not change the game's random sequence.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    // The low 24 bits fit a float exactly: 0 maps to -1 and 0xffffff to 1.
    return float(noise_ & 0xffffff) / float(0xffffff) * 2.0f - 1.0f;
}

// Needs a target; both callers check for one first.
Vector3 FollowCamera::DesiredPosition(float headingDegrees) const {
    Transform* t = target.get();
    Vector3 pivot = t->position() + Vector3(0, targetHeight, 0);
    Vector3 wanted = t->position() + Vector3(0, height, 0) +
                     Mathf::Euler(Vector3(0, headingDegrees, 0)) * Vector3(0, 0, -distance);
    if (lookPitch_ != 0.0f) {
        // Looking up lowers the camera toward the pivot's level, looking down raises it: an orbit
        // around the pivot at the same distance.
        Vector3 offset = wanted - pivot;
        // The axis is horizontal, at right angles to the offset. With the default sizes, heading 0
        // and a look pitch of 30, the offset (0, 1.3, -6) becomes about (0, 4.13, -4.55). An
        // offset straight up has no such axis and gives NaN, so the turn is skipped.
        Vector3 side = glm::normalize(glm::cross(Vector3(0, 1, 0), offset));
        if (std::isfinite(side.x) && std::isfinite(side.z))
            wanted = pivot + glm::angleAxis(glm::radians(-lookPitch_), side) * offset;
    }
    // Pull in front of whatever stands between the target and the camera.
    Vector3 toCamera = wanted - pivot;
    float length = glm::length(toCamera);
    // Guards the division by length below.
    if (length > 1e-4f) {
        for (const RaycastHit& hit :
             Physics::RaycastAll(pivot, toCamera, length, collisionMask, QueryTriggerInteraction::Ignore)) {
            Transform* h = hit.transform();
            // The loop ends at the first hit outside the target, so it counts on the nearest hits
            // coming first.
            if (!h || h == t || h->IsChildOf(t)) continue;
            // A wall at 4 units with 0.3 padding leaves the camera at 3.7; one at 0.2 puts it on
            // the pivot.
            wanted = pivot + toCamera / length * std::max(0.0f, hit.distance - collisionPadding);
            break;
        }
    }
    // Comes after the pull-in, so the final height respects the ground clearance at the place
    // actually chosen.
    if (Terrain* terrain = Terrain::activeTerrain()) {
        float ground = terrain->GetPosition().y + terrain->SampleHeight(wanted) + groundClearance;
        wanted.y = std::max(wanted.y, ground);
    }
    return wanted;
}

void FollowCamera::SnapToTarget() {
    Transform* t = target.get();
    if (!t) return;
    heading_ = followTargetRotation ? t->eulerAngles().y : yaw;
    transform()->SetPosition(DesiredPosition(heading_));
    transform()->LookAt(t->position() + Vector3(0, targetHeight, 0));
    placed_ = true;
}

void FollowCamera::ApplyLook(float dt) {
    const float x = Input::GetAxis("Look X"), y = Input::GetAxis("Look Y");
    if (x != 0.0f || y != 0.0f) {
        lookYaw_ += x * lookDegreesPerUnit;
        // Pushing up lowers the pitch, which brings the camera down.
        lookPitch_ = std::clamp(lookPitch_ - y * lookDegreesPerUnit, minPitch, maxPitch);
        lookHold_ = lookHoldSeconds;
        return;
    }
    // After a moment without looking, the view settles behind the target again.
    lookHold_ = std::max(0.0f, lookHold_ - dt);
    if (lookHold_ > 0.0f) return;
    // Returns at half the rotation rate: smoothing 5 and a 0.1 second step take off about 22% of
    // the remaining turn.
    const float back = rotationSmoothing <= 0.0f ? 1.0f : 1.0f - std::exp(-rotationSmoothing * 0.5f * dt);
    lookYaw_ -= lookYaw_ * back;
    lookPitch_ -= lookPitch_ * back;
}

void FollowCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    if (!placed_) SnapToTarget();
    float dt = Time::deltaTime();
    // The exponential makes easing independent of frame rate: at rate 8, one step of 0.1 seconds
    // and two of 0.05 both leave about 45% of the gap.
    auto ease = [dt](float rate) { return rate <= 0.0f ? 1.0f : 1.0f - std::exp(-rate * dt); };
    // Unscaled time keeps the look settling at its usual pace when game time is slowed.
    if (lookEnabled) ApplyLook(Time::unscaledDeltaTime());
    float want = (followTargetRotation ? t->eulerAngles().y : yaw) + lookYaw_;
    // A plain difference would turn from 350 to 10 degrees the long way, by -340.
    heading_ += Mathf::DeltaAngle(heading_, want) * ease(rotationSmoothing);
    Vector3 desired = DesiredPosition(heading_);
    Vector3 base = transform()->position() - lastShake_;
    Vector3 position = glm::mix(base, desired, ease(positionSmoothing));
    lastShake_ = Vector3(0.0f);
    if (shakeLeft_ > 0.0f) {
        float amount = shakeStrength_ * shakeLeft_ / shakeDuration_;
        lastShake_ = Vector3(NextNoise(), NextNoise(), NextNoise()) * amount;
        // Counted down after use, so the first frame shakes at full strength.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    }
    transform()->SetPosition(position + lastShake_);
    // The aim point moves by half the shake, so the view tilts as well as shifts.
    transform()->LookAt(t->position() + Vector3(0, targetHeight, 0) + lastShake_ * 0.5f);
}

} // namespace engine

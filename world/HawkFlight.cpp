/*
 * Flies a bird as a small state machine that Update drives, one phase at a time. Circle moves it
 * along a ring described by centre_, angle_ and altitude_ until Decide picks a swoop, a landing or
 * a new ring. Swoop and Land head straight for target_, Perch waits on the ground, and the way
 * back to Circle leads through TakeOff, which steers for CirclePoint. Begin must set the ring
 * first, so Start and Update call it when no placement has done so.
 */
#include "world/HawkFlight.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Time.h"
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace Quorl::Example {

namespace {

float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

// The sampled height is relative to the terrain, so the terrain's own height is added. Without an
// active terrain the ground counts as height 0.
float HawkFlight::Ground(const Vector3& at) {
    Terrain* terrain = Terrain::activeTerrain();
    return terrain ? terrain->SampleHeight(at) + terrain->GetPosition().y : 0.0f;
}

float HawkFlight::HeightAboveGround() const {
    const Vector3 at = transform()->position();
    return at.y - Ground(at);
}

void HawkFlight::Start() {
    if (!begun_) Begin(transform()->position());
}

void HawkFlight::OnPlaced(const Utility::Placement& placement) {
    Begin(placement.position);
}

void HawkFlight::Begin(const Vector3& at) {
    begun_ = true;
    home_ = Vector3(at.x, Ground(at), at.z);
    phase_ = Phase::Circle;
    turn_ = Random::value() < 0.5f ? 1.0f : -1.0f;
    // The circle passes through where it was placed, so its first frame moves it only a little.
    angle_ = Random::Range(0.0f, 6.2831853f);
    // With angle 0, radius 18 and x 100 the centre lands at x 82, and CirclePoint leads back to
    // 100.
    centre_ = Vector3(at.x - std::cos(angle_) * circleRadius, 0.0f, at.z - std::sin(angle_) * circleRadius);
    // A height outside the band is pulled into it: placed 5 above the ground, it circles at 10 by
    // default.
    altitude_ = std::clamp(at.y - Ground(at), minHeight, maxHeight);
    climbing_ = Random::value() < 0.5f;
    nextDecision_ = Time::time() + Random::Range(decideMin, decideMax);
}

Vector3 HawkFlight::CirclePoint() const {
    Vector3 p(centre_.x + std::cos(angle_) * circleRadius, 0.0f, centre_.z + std::sin(angle_) * circleRadius);
    p.y = Ground(p) + altitude_;
    return p;
}

void HawkFlight::Face(const Vector3& motion, float bank) {
    if (glm::length(glm::vec2(motion.x, motion.z)) < 1e-4f) return;
    const float yaw = std::atan2(motion.x, motion.z) * Mathf::Rad2Deg;
    const float pitch = -std::atan2(motion.y, glm::length(glm::vec2(motion.x, motion.z))) * Mathf::Rad2Deg;
    transform()->SetRotation(Mathf::Euler(Vector3(pitch, yaw, bank)));
}

bool HawkFlight::Fly(const Vector3& to, float rate, float dt) {
    const Vector3 at = transform()->position();
    const Vector3 d = to - at;
    const float length = glm::length(d);
    const float step = rate * dt;
    // Ends exactly on the target instead of overshooting, and catches a zero length before the
    // division below.
    if (length <= step) {
        transform()->SetPosition(to);
        return true;
    }
    const Vector3 motion = d / length * step;
    Face(motion, 0.0f);
    transform()->SetPosition(at + motion);
    return false;
}

void HawkFlight::Circle(float dt) {
    const Vector3 before = transform()->position();
    // Speed over radius gives radians a second: 9 / 18 is 0.5, about 12.6 seconds a lap.
    angle_ += turn_ * speed / circleRadius * dt;
    if (climbing_) {
        altitude_ += climbRate * dt;
        if (altitude_ >= maxHeight) altitude_ = maxHeight, climbing_ = false;
    } else {
        altitude_ -= sinkRate * dt;
        if (altitude_ <= minHeight) altitude_ = minHeight, climbing_ = true;
    }
    const Vector3 to = CirclePoint();
    transform()->SetPosition(to);
    Face(to - before, -turn_ * 25.0f);
}

void HawkFlight::Decide(float now) {
    nextDecision_ = now + Random::Range(decideMin, decideMax);
    const float r = Random::value();
    const Vector3 at = transform()->position();
    // One draw settles all three choices: by default a value below 0.3 swoops, from there to 0.45
    // lands, and the rest moves the circle.
    if (r < swoopChance) {
        // Down to just above the ground a little ahead, then back up.
        const Vector3 ahead = at + transform()->forward() * kSwoopAhead;
        target_ = Vector3(ahead.x, Ground(ahead) + 1.2f, ahead.z);
        phase_ = Phase::Swoop;
    } else if (r < swoopChance + landChance) {
        const Vector3 ahead = at + transform()->forward() * kLandAhead;
        target_ = Vector3(ahead.x, Ground(ahead), ahead.z);
        phase_ = Phase::Land;
    } else {
        // A new circle near home, sometimes the other way round.
        const glm::vec2 drift = Random::insideUnitCircle() * roam;
        // Taken before centre_ changes: the angle from the new centre to this old point picks the
        // nearest spot on the new circle.
        const Vector3 point = CirclePoint();
        centre_ = Vector3(home_.x + drift.x, 0.0f, home_.z + drift.y);
        angle_ = std::atan2(point.z - centre_.z, point.x - centre_.x);
        if (Random::value() < 0.3f) turn_ = -turn_;
        phase_ = Phase::TakeOff; // glides over to the new circle
    }
}

void HawkFlight::Update() {
    if (!begun_) Begin(transform()->position());
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    const float now = Time::time();
    switch (phase_) {
    case Phase::Circle:
        Circle(dt);
        if (now >= nextDecision_) Decide(now);
        break;
    case Phase::Swoop:
        // Angle and altitude are untouched by a swoop, so TakeOff leads back to where it left the
        // circle.
        if (Fly(target_, swoopSpeed, dt)) phase_ = Phase::TakeOff;
        break;
    case Phase::Land:
        if (Fly(target_, speed * 0.6f, dt)) {
            phase_ = Phase::Perch;
            perchUntil_ = now + Random::Range(perchMin, perchMax);
            transform()->SetRotation(
                Mathf::Euler(Vector3(0.0f, Mathf::ToEuler(transform()->rotation()).y, 0.0f)));
        }
        break;
    case Phase::Perch: {
        if (!player_) player_ = GameObject::FindWithTag(playerTag);
        GameObject* player = player_.get();
        const bool near = player && Flat(player->transform()->position(), transform()->position()) < startle;
        if (near || now >= perchUntil_) {
            phase_ = Phase::TakeOff;
            // A fresh wait, so that time spent perched does not bring on a decision the moment it
            // is circling again.
            nextDecision_ = now + Random::Range(decideMin, decideMax);
        }
        break;
    }
    case Phase::TakeOff: {
        // Back up into the band, onto the circle.
        const Vector3 to = CirclePoint();
        if (Fly(to, speed, dt) ||
            (Flat(transform()->position(), to) < 1.0f && HeightAboveGround() >= minHeight)) {
            phase_ = Phase::Circle;
            const Vector3 at = transform()->position();
            // It may join a little off the point it aimed for; taking angle and altitude from
            // where it really is keeps the next Circle step from jumping.
            angle_ = std::atan2(at.z - centre_.z, at.x - centre_.x);
            altitude_ = std::clamp(HeightAboveGround(), minHeight, maxHeight);
        }
        break;
    }
    }
}

} // namespace Quorl::Example

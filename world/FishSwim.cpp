/*
 * Moves a fish between random points in the water, resting between swims and darting off when the
 * player comes close. Begin sets the home point, the surface height and the first rest; it runs
 * from OnPlaced, or from Start or Update if nothing has begun the fish yet. Update then picks a
 * target through Choose, steps towards it and returns to resting on arrival or when the next step
 * would leave the water.
 */
#include "world/FishSwim.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Time.h"
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace Quorl::Example {

float FishSwim::Bed(const Vector3& at) {
    Terrain* terrain = Terrain::activeTerrain();
    // Without a terrain the bed lies so deep that it limits nothing.
    return terrain ? terrain->SampleHeight(at) + terrain->GetPosition().y : -1e9f;
}

bool FishSwim::InWater(const Vector3& p) const {
    // The small tolerance keeps a fish clamped exactly to either limit from counting as out of the
    // water through rounding.
    return p.y <= surface_ - minDepth + 1e-3f && p.y >= Bed(p) + bedClearance - 1e-3f;
}

void FishSwim::Start() {
    if (!begun_) Begin(transform()->position());
}

void FishSwim::OnPlaced(const Utility::Placement& placement) {
    // A member scattered up the shore, out of the water, swims from the nearest point toward its
    // group's centre (thrown into the water) that has water enough.
    Vector3 at = placement.position;
    if (GameObject* water = GameObject::FindWithTag(waterTag)) {
        const float top = water->transform()->position().y - minDepth;
        // Tries nine points, from the placed position (i = 0) to the group centre (i = 8) in
        // eighths, and takes the first that is deep enough. If none is, the placed position
        // stands.
        for (int i = 0; i <= 8; ++i) {
            Vector3 p = glm::mix(placement.position, placement.groupCentre, float(i) / 8.0f);
            if (Bed(p) + bedClearance > top) continue;
            p.y = std::min(placement.position.y, top);
            at = p;
            break;
        }
    }
    Begin(at);
}

void FishSwim::Begin(const Vector3& at) {
    begun_ = true;
    home_ = at;
    GameObject* water = GameObject::FindWithTag(waterTag);
    // Without a water object the surface is assumed so that the highest allowed depth lies 0.5
    // above the starting point.
    surface_ = water ? water->transform()->position().y : at.y + minDepth + 0.5f;
    // Placed too near the surface or the bed: into the water column where it stands.
    Vector3 p = at;
    const float top = surface_ - minDepth, bottom = Bed(p) + bedClearance;
    // Where the water is too shallow, bottom exceeds top and clamp would have no valid range, so
    // the height is left alone.
    if (bottom <= top) p.y = std::clamp(p.y, bottom, top);
    transform()->SetPosition(p);
    home_ = p;
    moving_ = darting_ = false;
    pauseUntil_ = Time::time() + Random::Range(pauseMin, pauseMax);
}

bool FishSwim::Reachable(const Vector3& from, const Vector3& to) const {
    // Checks six evenly spaced points up to and including the target. The start is left out, so a
    // fish slightly out of bounds can still find a way back.
    for (int i = 1; i <= 6; ++i) {
        const Vector3 p = from + (to - from) * (float(i) / 6.0f);
        if (!InWater(p)) return false;
    }
    return true;
}

// Picks a target within ten tries: away from a threat when one is given, otherwise within the roam
// radius around home. On failure target_ keeps its old value, so callers must check the result.
bool FishSwim::Choose(const Vector3& from, const Vector3* away) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        Vector3 p;
        if (away) {
            Vector3 dir = from - *away;
            dir.y = 0.0f;
            // A threat straight above or below gives no horizontal direction, and normalizing a
            // zero vector would yield NaN.
            if (glm::length(dir) < 1e-3f) dir = Vector3(1, 0, 0);
            dir = glm::normalize(dir);
            // Up to 0.9 radians, about 52 degrees, to either side, so escapes vary and a blocked
            // direction can be replaced by another.
            const float turn = Random::Range(-0.9f, 0.9f);
            dir = Vector3(dir.x * std::cos(turn) - dir.z * std::sin(turn), 0.0f,
                          dir.x * std::sin(turn) + dir.z * std::cos(turn));
            p = from + dir * Random::Range(kDartMin, kDartMax);
        } else {
            const glm::vec2 offset = Random::insideUnitCircle() * roam;
            p = Vector3(home_.x + offset.x, 0.0f, home_.z + offset.y);
        }
        const float top = surface_ - minDepth, bottom = Bed(p) + bedClearance;
        if (bottom > top) continue; // too shallow there
        // Stays in the middle of the water column: with bottom 2 and top 7 the height falls
        // between 3 and 6.
        p.y = Mathf::Lerp(bottom, top, Random::Range(0.2f, 0.8f));
        if (!Reachable(from, p)) continue;
        target_ = p;
        return true;
    }
    return false;
}

void FishSwim::Update() {
    if (!begun_) Begin(transform()->position());
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    const float now = Time::time();
    const Vector3 at = transform()->position();

    if (!player_) player_ = GameObject::FindWithTag(playerTag);
    // A dart under way is not restarted. Distance is horizontal only, so a player high above the
    // water startles fish too; if no escape is found, the fish carries on as before.
    if (GameObject* player = player_.get(); player && !darting_) {
        const Vector3 predator = player->transform()->position();
        if (glm::length(glm::vec2(predator.x - at.x, predator.z - at.z)) < startle && Choose(at, &predator))
            moving_ = darting_ = true;
    }
    if (!moving_) {
        if (now < pauseUntil_) return;
        moving_ = Choose(at, nullptr);
        if (!moving_) {
            // Waits the longest pause before searching again, rather than repeating ten tries
            // every frame.
            pauseUntil_ = now + pauseMax;
            return;
        }
    }
    const Vector3 d = target_ - at;
    const float length = glm::length(d);
    const float step = (darting_ ? dartSpeed : speed) * dt;
    // Landing exactly on the target avoids overshooting it, and also covers a zero length, which
    // would otherwise be divided by.
    Vector3 next = length <= step ? target_ : at + d / length * step;
    // The water may not be where it was (the bed rises under a straight line): stop short.
    if (!InWater(next)) {
        moving_ = darting_ = false;
        pauseUntil_ = now + pauseMin;
        return;
    }
    // A purely vertical move has no heading, so the fish keeps its last rotation.
    if (glm::length(glm::vec2(d.x, d.z)) > 1e-3f) {
        const float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
        // A fish's body sways as it swims.
        const float sway = std::sin(now * 9.0f) * (darting_ ? 10.0f : 6.0f);
        transform()->SetRotation(Mathf::Euler(Vector3(0.0f, yaw + sway, 0.0f)));
    }
    transform()->SetPosition(next);
    if (length <= step) {
        moving_ = darting_ = false;
        pauseUntil_ = now + Random::Range(pauseMin, pauseMax);
    }
}

} // namespace Quorl::Example

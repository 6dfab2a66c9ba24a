/*
 * Ties a herd together through the followers_ list its leader keeps and the leader_ reference each
 * follower holds. OnPlaced builds both and must reach the leader before its followers, because it
 * clears the list they join. Update then runs two timers, alarmAt_ and followAt_, where a negative
 * value means nothing is pending: one passes alarm between mates, the other sends a follower after
 * its leader's new destination.
 */
#include "world/HerdMember.h"

#include "combat/StatusC.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Time.h"
#include "world/PreyAI.h"
#include "world/SimpleAI.h"

#include <algorithm>

using namespace engine;

namespace Quorl::Example {

namespace {

bool Alive(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    auto* status = go->GetComponent<StatusC>();
    return !status || !status->isDead();
}

} // namespace

void HerdMember::OnPlaced(const Utility::Placement& placement) {
    group_ = placement.group;
    followers_.clear();
    followAt_ = alarmAt_ = -1.0f;
    wasAlarmed_ = false;
    GameObject* first = placement.firstMember;
    leader_ = first == gameObject() ? nullptr : first;
    // Its place in the herd: where it stands from the group's centre, kept within the cohesion.
    offset_ = placement.position - placement.groupCentre;
    offset_.y = 0.0f;
    // With cohesion 6, a member 10 away keeps its direction but takes a place 6 away.
    if (glm::length(offset_) > cohesion) offset_ = glm::normalize(offset_) * cohesion;
    if (HerdMember* leader = first && first != gameObject() ? first->GetComponent<HerdMember>() : nullptr) {
        leader->followers_.emplace_back(gameObject());
        // Noting the present goal keeps Update from taking it for a new one and setting off at
        // once.
        if (auto* wander = first->GetComponent<SimpleAI>()) seenLeaderGoal_ = wander->currentDestination();
    }
}

HerdMember* HerdMember::Leader() const {
    GameObject* go = leader_.get();
    if (!Alive(go)) return nullptr;
    HerdMember* leader = go->GetComponent<HerdMember>();
    // A leader the pool has handed out again belongs to another herd now.
    return leader && leader->group_ == group_ ? leader : nullptr;
}

Vector3 HerdMember::FollowPoint() const {
    HerdMember* leader = Leader();
    if (!leader) return transform()->position();
    auto* wander = leader->GetComponent<SimpleAI>();
    const Vector3 goal = wander ? wander->currentDestination() : leader->transform()->position();
    // At cohesion 6 this shifts the point by up to 2.1, drawn anew on each call, so two calls give
    // different points.
    const glm::vec2 jitter = Random::insideUnitCircle() * (cohesion * 0.35f);
    return Vector3(goal.x + offset_.x + jitter.x, goal.y, goal.z + offset_.z + jitter.y);
}

std::vector<HerdMember*> HerdMember::Mates() const {
    std::vector<HerdMember*> out;
    // Only the leader holds the list, so a follower whose leader is gone has no mates to warn.
    const HerdMember* head = leads() ? this : Leader();
    if (!head) return out;
    if (head != this) out.push_back(const_cast<HerdMember*>(head));
    for (const Ref<GameObject>& f : head->followers_) {
        GameObject* go = f.get();
        if (!Alive(go) || go == gameObject()) continue;
        HerdMember* mate = go->GetComponent<HerdMember>();
        if (mate && mate->group_ == group_) out.push_back(mate);
    }
    return out;
}

void HerdMember::AlarmMates() {
    const float now = Time::time();
    // A pending alarm keeps its earlier time, so repeated warnings cannot put it off.
    for (HerdMember* mate : Mates())
        if (mate->alarmAt_ < 0.0f) mate->alarmAt_ = now + Random::Range(0.0f, alarmDelay);
}

void HerdMember::Update() {
    const float now = Time::time();
    auto* prey = GetComponent<PreyAI>();
    const bool alarmed = prey && prey->state() != PreyAI::State::Calm;
    // Only the change from calm counts, or mates would be warned every frame.
    if (alarmed && !wasAlarmed_) AlarmMates();
    wasAlarmed_ = alarmed;
    if (alarmAt_ >= 0.0f && now >= alarmAt_) {
        // An alarm that falls due while it is already alarmed is dropped.
        alarmAt_ = -1.0f;
        if (prey && !alarmed) prey->Alarm();
    }
    if (alarmed) return;

    // A follower sets off after its leader, a moment later.
    HerdMember* leader = Leader();
    if (!leader) return;
    auto* leaderWander = leader->GetComponent<SimpleAI>();
    if (!leaderWander) return;
    const Vector3 goal = leaderWander->currentDestination();
    if (glm::distance(goal, seenLeaderGoal_) > 0.5f) {
        seenLeaderGoal_ = goal;
        followAt_ = now + Random::Range(0.0f, followDelay);
    }
    if (followAt_ >= 0.0f && now >= followAt_) {
        followAt_ = -1.0f;
        if (auto* wander = GetComponent<SimpleAI>()) wander->Wander();
    }
}

} // namespace Quorl::Example

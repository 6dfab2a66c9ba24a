/*
 * Runs an animal's answer to the predator as four states: Calm, Flee, Fight and Return. Update
 * finds the predator, checks for lost health, and lets the current state decide whether to change
 * before Flee, Fight or GoHome steers the agent. Alarm is the way out of Calm and switches
 * SimpleAI off; CalmDown is the way back and switches it on again, so the two must stay paired.
 * nextPlan_ spaces out path requests, and fleeTarget_ remembers the last accepted destination so
 * that a path changed from elsewhere is noticed.
 */
#include "world/PreyAI.h"

#include "combat/StatusC.h"
#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/runtime/Time.h"
#include "packages/animal/AnimalController.h"
#include "packages/creature/PlayerHealth.h"
#include "world/HerdLink.h"
#include "world/SimpleAI.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    d.y = 0.0f;
    return glm::length(d);
}

// Where a moving agent comes to a stop if it turns back now.
Vector3 StoppingPoint(const Vector3& at, const NavMeshAgent* agent) {
    if (!agent || agent->acceleration <= 0.0f) return at;
    const Vector3 v = agent->velocity();
    // Stopping distance is speed squared over twice the deceleration: at speed 6 and acceleration
    // 8 it is 36 / 16, or 2.25 ahead.
    return at + v * (glm::length(v) / (2.0f * agent->acceleration));
}

bool PredatorGone(GameObject* player) {
    if (!player || !player->activeInHierarchy()) return true;
    auto* health = player->GetComponent<creature::PlayerHealth>();
    if (health && health->isDead()) return true;
    auto* controller = player->GetComponent<animal::AnimalController>();
    return controller && controller->isDead();
}

} // namespace

void PreyAI::Start() {
    if (auto* agent = GetComponent<NavMeshAgent>()) walkSpeed_ = agent->speed;
    if (auto* status = GetComponent<StatusC>()) lastHealth_ = status->health;
}

void PreyAI::SetRunning(bool running) {
    auto* animator = GetComponent<Animator>();
    if (animator && animator->HasParameter("Flee")) animator->SetBool("Flee", running);
}

void PreyAI::Alarm() {
    // Further bites or herd warnings while alarmed change nothing, so they do not extend the
    // flight time either.
    if (state_ != State::Calm) return;
    ++alarms_;
    sensedAt_ = -1.0f;
    state_ = fierce ? State::Fight : State::Flee;
    alarmedAt_ = Time::time();
    nextPlan_ = alarmedAt_;
    // SimpleAI's strolling waits until this animal calms down.
    if (auto* wander = GetComponent<Quorl::Example::SimpleAI>()) wander->SetEnabled(false);
    SetRunning(true);
}

Vector3 PreyAI::WanderCentre() const {
    auto* wander = GetComponent<Quorl::Example::SimpleAI>();
    return wander ? wander->startPoint() : transform()->position();
}

float PreyAI::WanderReach() const {
    auto* wander = GetComponent<Quorl::Example::SimpleAI>();
    float reach = wander ? wander->WanderReach() : 0.0f;
    // A herd's follower strolls beside its leader's destinations, within the cohesion of them, and
    // was placed as far from its leader.
    if (auto* herd = GetComponent<Quorl::Example::HerdLink>()) reach += 2.0f * herd->Cohesion();
    return reach;
}

float PreyAI::LeashRadius() const {
    // Without a chase range the result is 0, which Update takes as no leash. With a wander reach
    // of 22 and a chase range of 15 it is 37.
    return chaseRange > 0.0f ? WanderReach() + chaseRange : 0.0f;
}

void PreyAI::OnDisable() {
    // Without this a pooled animal could come back still alarmed, with SimpleAI switched off.
    if (state_ != State::Calm) CalmDown();
}

void PreyAI::CalmDown() {
    state_ = State::Calm;
    SetRunning(false);
    if (auto* agent = GetComponent<NavMeshAgent>()) {
        agent->speed = walkSpeed_;
        // Cleared before Wander below, so the reset cannot drop the destination of the new stroll.
        agent->ResetPath();
    }
    if (auto* wander = GetComponent<Quorl::Example::SimpleAI>()) {
        wander->SetEnabled(true);
        wander->Wander();
    }
}

void PreyAI::Update() {
    auto* status = GetComponent<StatusC>();
    if (status && status->isDead()) return;
    const float now = Time::time();
    FollowBreath(Time::deltaTime());
    if (!player_ && now >= nextLook_) {
        player_ = GameObject::FindWithTag(playerTag);
        nextLook_ = now + 1.0f;
    }
    GameObject* player = player_.get();
    if (PredatorGone(player)) {
        if (state_ != State::Calm) CalmDown();
        return;
    }
    const Vector3 from = player->transform()->position();
    const float distance = FlatDistance(from, transform()->position());

    // A bite is noticed whatever the distance; one going home heeds nothing until it is there.
    if (status) {
        if (lastHealth_ >= 0 && status->health < lastHealth_ && state_ != State::Return) Alarm();
        // Kept up to date in Return too, so a bite ignored on the way home does not raise an alarm
        // later.
        lastHealth_ = status->health;
    }
    switch (state_) {
    case State::Calm: {
        // A predator that is not an animal (a walker of the free-roam scenes) is heard as walking.
        auto* controller = player->GetComponent<animal::AnimalController>();
        const Gait gait = controller ? controller->gait() : Gait::Walk;
        const bool quiet = gait == Gait::Still || gait == Gait::Stalk;
        if (distance > NoticeRadius(gait)) {
            sensedAt_ = -1.0f;
        } else if (!quiet) {
            Alarm();
        } else {
            // A quiet predator is noticed only after staying in range for stalkReaction without a
            // break; leaving the radius clears the timer above.
            if (sensedAt_ < 0.0f) sensedAt_ = now;
            if (now - sensedAt_ >= stalkReaction) Alarm();
        }
        // Alarm changes state_, and then the animal flees or fights in this same frame.
        if (state_ == State::Calm) return;
        break;
    }
    case State::Flee:
        // Both are needed, so a short burst out of sight does not end the flight before fleeTime
        // is up.
        if (distance > sightRadius && now - alarmedAt_ >= fleeTime) {
            CalmDown();
            return;
        }
        break;
    case State::Fight:
        if (distance > sightRadius) {
            CalmDown();
            return;
        }
        // It turns back in time to stop at its leash, not past it.
        if (const float leash = LeashRadius();
            leash > 0.0f && FlatDistance(StoppingPoint(transform()->position(), GetComponent<NavMeshAgent>()),
                                         WanderCentre()) > leash) {
            GiveUp(now);
            return;
        }
        break;
    case State::Return:
        GoHome(now);
        return;
    }
    if (state_ == State::Flee)
        Flee(from, now);
    else
        Fight(player, distance, now);
}

// A leash of 37 and a trot of 4 allow 2 * 37 / 4 + 5, or 23.5 seconds. The floor of 0.5 keeps a
// zero trot speed from dividing by zero.
void PreyAI::GiveUp(float now) {
    state_ = State::Return;
    // Long enough to trot the way back twice over; then it strolls from wherever it got to.
    returnBy_ = now + 2.0f * LeashRadius() / std::max(trotSpeed, 0.5f) + 5.0f;
    nextPlan_ = now;
    GoHome(now);
}

void PreyAI::GoHome(float now) {
    const Vector3 home = WanderCentre();
    auto* agent = GetComponent<NavMeshAgent>();
    // Anywhere inside its wander reach counts as home. Without SimpleAI the centre is its own
    // position, so it calms at once.
    if (!agent || FlatDistance(transform()->position(), home) <= WanderReach() || now >= returnBy_) {
        CalmDown();
        return;
    }
    agent->speed = trotSpeed;
    if (now < nextPlan_) return;
    nextPlan_ = now + 1.0f;
    // Home off the navmesh (or no way there): it strolls again where it stands.
    if (!agent->SetDestination(home)) CalmDown();
}

void PreyAI::FollowBreath(float dt) {
    // A negative breath means it has not been set yet, so it starts full.
    if (breath_ < 0.0f) breath_ = stamina;
    if (state_ == State::Flee && !winded_) {
        breath_ = std::max(0.0f, breath_ - dt);
        winded_ = breath_ <= 0.0f;
    } else {
        breath_ = std::min(stamina, breath_ + recovery * dt);
        // Running again only at half breath keeps it from flickering between the two speeds. With
        // stamina 10 and recovery 0.5, a spent animal trots for 10 seconds first.
        if (winded_ && breath_ >= 0.5f * stamina) winded_ = false;
    }
}

void PreyAI::Flee(const Vector3& from, float now) {
    auto* agent = GetComponent<NavMeshAgent>();
    if (!agent) return;
    // Set before the early return, so getting winded slows it at once and not at the next plan.
    agent->speed = winded_ ? trotSpeed : runSpeed;
    // SimpleAI may have sent it elsewhere meanwhile: plan again at once.
    const bool diverted = FlatDistance(agent->destination(), fleeTarget_) > 0.5f;
    if (now < nextPlan_ && !diverted) return;
    nextPlan_ = now + 0.4f;
    const Vector3 at = transform()->position();
    Vector3 away = at - from;
    away.y = 0.0f;
    if (glm::length(away) < 1e-3f) away = transform()->forward();
    away.y = 0.0f;
    away = glm::length(away) > 1e-4f ? glm::normalize(away) : Vector3(0, 0, 1);
    // Straight away first; blocked (water, the edge of the world), veer off to either side.
    for (float turn : {0.0f, 40.0f, -40.0f, 80.0f, -80.0f, 120.0f, -120.0f}) {
        const float r = turn * Mathf::Deg2Rad;
        // For away (0, 0, 1) and a turn of 40 degrees this gives about (0.64, 0, 0.77).
        const Vector3 dir(away.x * std::cos(r) + away.z * std::sin(r), 0.0f,
                          -away.x * std::sin(r) + away.z * std::cos(r));
        const Vector3 target = at + dir * fleeStep;
        if (agent->SetDestination(target)) {
            // The agent's own destination is kept, not target: if the two differed, the diverted
            // test would force a new plan every frame.
            fleeTarget_ = agent->destination();
            return;
        }
    }
}

void PreyAI::Fight(GameObject* player, float distance, float now) {
    auto* agent = GetComponent<NavMeshAgent>();
    const Vector3 at = transform()->position();
    const Vector3 to = player->transform()->position() - at;
    if (distance <= strikeRange) {
        if (agent) agent->ResetPath();
        fleeTarget_ = at;
        if (std::fabs(to.x) + std::fabs(to.z) > 1e-3f)
            transform()->SetEulerAngles(Vector3(0, std::atan2(to.x, to.z) * Mathf::Rad2Deg, 0));
        if (now >= nextStrike_) {
            nextStrike_ = now + strikeDelay;
            Strike(player);
        }
        return;
    }
    if (!agent) return;
    agent->speed = runSpeed;
    const bool diverted = FlatDistance(agent->destination(), fleeTarget_) > 0.5f;
    if (now < nextPlan_ && !diverted) return;
    nextPlan_ = now + 0.3f;
    if (agent->SetDestination(player->transform()->position())) fleeTarget_ = agent->destination();
}

void PreyAI::Strike(GameObject* player) {
    ++strikes_;
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Attack"))
        animator->SetTrigger("Attack");
    // The raw pointer cannot show that the object is gone; the Ref reads null then.
    Ref<GameObject> target = player;
    player->SendMessage("DamagePlayer", strikeDamage);
    // The message may have ended the mission, which removes the player.
    if (!target) return;
    if (auto* health = player->GetComponent<creature::PlayerHealth>()) health->TakeDamage(strikeDamage);
}

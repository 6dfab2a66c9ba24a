/*
 * Steps a creature through idling, wandering, chasing, striking and returning, once per frame. The
 * order of the tests in Update is the priority: going home comes first, then the leash, then
 * striking, chasing and wandering. The modes share the timer nextThink_, which paces path requests
 * and wander choices, so a switch that must act at once sets it to now. Distances to the player
 * and to home ignore height.
 */
#include "packages/creature/CreatureAI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "packages/creature/PlayerHealth.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace creature {

void CreatureAI::RegisterMethods(MethodTable& table) {
    table.Add("CreatureDied", &CreatureAI::CreatureDied);
}

void CreatureAI::OnEnable() {
    home_ = transform()->position();
}

void CreatureAI::CreatureDied() {
    // Subscribers run before the object is destroyed, so they can still use it.
    onDeath.Invoke(gameObject());
    Destroy(gameObject());
}

void CreatureAI::Start() {
    home_ = transform()->position();
    // The random wait spreads out the first wander of creatures started together. It does not
    // delay a chase, which resets the timer.
    nextThink_ = Time::time() + Random::Range(0.5f, 2.0f);
}

namespace {

float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Where a moving agent comes to a stop if it turns back now.
Vector3 StoppingPoint(const Vector3& at, const NavMeshAgent* agent) {
    if (!agent || agent->acceleration <= 0.0f) return at;
    const Vector3 v = agent->velocity();
    // Braking distance is speed squared over twice the acceleration, laid along the velocity: at
    // speed 5 and acceleration 10 the stop lies 1.25 units ahead.
    return at + v * (glm::length(v) / (2.0f * agent->acceleration));
}

} // namespace

bool CreatureAI::Leashed(const Vector3& at, float now) {
    const float leash = LeashRadius();
    // It turns back in time to stop at its leash, not past it.
    if (leash <= 0.0f || Flat(StoppingPoint(at, GetComponent<NavMeshAgent>()), home_) <= leash) return false;
    mode_ = Mode::Return;
    // Long enough to walk the way back twice over; then it wanders from wherever it got to.
    returnBy_ = now + 2.0f * leash / std::max(returnSpeed, 0.5f) + 5.0f;
    // GoHome waits for this timer, so its first path request goes out in the same frame.
    nextThink_ = now;
    return true;
}

void CreatureAI::GoHome(const Vector3& at, float now) {
    auto* agent = GetComponent<NavMeshAgent>();
    // Reaching the wander area counts as being home; the exact point is not needed. The deadline
    // ends a return that is blocked on the way.
    if (!agent || Flat(at, home_) <= WanderReach() || now >= returnBy_) {
        mode_ = Mode::Idle;
        nextThink_ = now;
        return;
    }
    SetMoving(true);
    if (now < nextThink_) return;
    nextThink_ = now + 1.0f;
    agent->speed = returnSpeed;
    // No way home: it wanders where it stands.
    if (!agent->SetDestination(home_)) {
        mode_ = Mode::Idle;
        nextThink_ = now;
    }
}

void CreatureAI::SetMoving(bool moving) {
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Move"))
        animator->SetBool("Move", moving);
}

void CreatureAI::Update() {
    const float now = Time::time();
    // The tag search runs at most once a second while there is no player.
    if (!player_ && now >= nextLook_) {
        player_ = GameObject::FindWithTag(playerTag);
        nextLook_ = now + 1.0f;
    }
    auto* agent = GetComponent<NavMeshAgent>();
    GameObject* player = player_.get();
    const Vector3 at = transform()->position();
    // This huge value stands for no player to hunt: missing, inactive or dead. It fails the range
    // tests below, so code past them can use player without a null check.
    float distance = 1e9f;
    if (player && player->activeInHierarchy()) {
        Vector3 d = player->transform()->position() - at;
        d.y = 0.0f;
        distance = glm::length(d);
    }
    if (auto* health = player ? player->GetComponent<PlayerHealth>() : nullptr; health && health->isDead())
        distance = 1e9f;

    if (mode_ == Mode::Return) {
        GoHome(at, now);
        // GoHome may just have ended the return; then the frame carries on and the creature can
        // notice the player again.
        if (mode_ == Mode::Return) return;
    }
    // Taken before the mode changes below. A hunter keeps its quarry out to loseRadius while
    // others need noticeRadius, so with 22 and 40 a player at 30 is still chased but not newly
    // noticed.
    const bool hunting = mode_ == Mode::Chase || mode_ == Mode::Attack;
    if (hunting && Leashed(at, now)) {
        GoHome(at, now);
        return;
    }
    if (distance <= attackRange) {
        mode_ = Mode::Attack;
        if (agent) agent->ResetPath();
        SetMoving(false);
        Vector3 to = player->transform()->position() - at;
        // With the player straight above or below there is no direction to face, so the old
        // heading stays. Otherwise the angle is measured from +z: an offset of (1, 0, 1) gives 45
        // degrees.
        if (std::fabs(to.x) + std::fabs(to.z) > 1e-3f)
            transform()->SetEulerAngles(Vector3(0, std::atan2(to.x, to.z) * Mathf::Rad2Deg, 0));
        if (now >= nextStrike_) {
            // The timer is left alone when the player steps out of range, so stepping in and out
            // brings no extra strikes.
            nextStrike_ = now + attackDelay;
            StrikePlayer(player);
        }
        return;
    }
    if (distance <= noticeRadius || (hunting && distance <= loseRadius)) {
        // A wander may have set the timer seconds ahead; clearing it starts the chase at once.
        // After that the path is renewed every quarter second.
        if (mode_ != Mode::Chase) nextThink_ = now;
        mode_ = Mode::Chase;
        if (agent && now >= nextThink_) {
            agent->speed = chaseSpeed;
            agent->SetDestination(player->transform()->position());
            nextThink_ = now + 0.25f;
        }
        SetMoving(true);
        return;
    }
    if (hunting) mode_ = Mode::Idle;
    if (now < nextThink_) {
        // Between decisions the animation follows the agent, so the creature stops walking on
        // arrival and not when the timer runs out.
        if (agent) SetMoving(agent->hasPath() && agent->remainingDistance() > agent->stoppingDistance + 0.2f);
        return;
    }
    // Between idling and wandering, every few seconds.
    nextThink_ = now + Random::Range(3.0f, 7.0f);
    // Without an agent it can only idle, and the wander code below relies on that when it uses
    // agent unchecked.
    if (Random::Range(0, 3) == 0 || !agent) {
        mode_ = Mode::Idle;
        if (agent) agent->ResetPath();
        SetMoving(false);
        return;
    }
    mode_ = Mode::Wander;
    // The limit of 1e8 screens out the no-player value. With a share of 0.1 and the player 50
    // units from home, home moves 5 units, and the leash moves with it.
    if (player && distance < 1e8f && roamTowardPlayer > 0.0f) {
        Vector3 toward = player->transform()->position() - home_;
        toward.y = 0.0f;
        home_ += toward * roamTowardPlayer;
    }
    agent->speed = wanderSpeed;
    // Targets fill a square, not a circle, which is why WanderReach measures to its corner.
    Vector3 target = home_ + Vector3(Random::Range(-wanderRadius, wanderRadius), 0.0f,
                                     Random::Range(-wanderRadius, wanderRadius));
    agent->SetDestination(target);
    SetMoving(true);
}

void CreatureAI::StrikePlayer(GameObject* player) {
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Attack"))
        animator->SetTrigger("Attack");
    ++strikes_;
    player->SendMessage("DamagePlayer", strikeDamage);
    // The message may have ended the player (the mission fails and removes it).
    if (!player_) return;
    if (auto* health = player->GetComponent<PlayerHealth>()) health->TakeDamage(strikeDamage);
}

} // namespace creature

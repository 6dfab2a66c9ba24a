/*
 * Alternates between walking to a random point and waiting a random pause, which only runs down
 * while the agent is not moving.
 */
#include "content/sandbox/SandboxWanderer.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Time.h"

using namespace engine;

namespace content {

void SandboxWanderer::Start() {
    home_ = transform()->position();
    waitLeft_ = Random::Range(0.0f, maxPause);
}

void SandboxWanderer::Update() {
    auto* agent = GetComponent<NavMeshAgent>();
    if (!agent) return;
    bool moving = agent->hasPath() && agent->remainingDistance() > agent->stoppingDistance + 0.1f;
    if (auto* animator = GetComponentInChildren<Animator>(); animator && animator->HasParameter("Move"))
        animator->SetBool("Move", moving);
    if (moving) return;
    waitLeft_ -= Time::deltaTime();
    if (waitLeft_ > 0.0f) return;
    waitLeft_ = Random::Range(minPause, maxPause);
    // Offsets are taken from the starting point and not the current one, so the animal cannot
    // drift away however many walks it makes.
    agent->SetDestination(home_ + Vector3(Random::Range(-range, range), 0.0f, Random::Range(-range, range)));
}

} // namespace content

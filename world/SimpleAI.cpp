#include "world/SimpleAI.h"

#include "engine/platform/Random.h"
#include "world/HerdLink.h"

using namespace engine;

namespace Quorl::Example {

void SimpleAI::RegisterMethods(MethodTable& table) {
    table.Add("Wander", &SimpleAI::Wander);
    table.Add("UpdateAnimations", &SimpleAI::UpdateAnimations);
}

void SimpleAI::Start() {
    WanderCheck = Random::Range(8, 16);
    InvokeRepeating("Wander", 1.0f, float(WanderCheck));
    InvokeRepeating("UpdateAnimations", 1.0f, 0.5f);
    m_Animator = GetComponent<Animator>();
    Agent = GetComponent<NavMeshAgent>();
    if (!placed_) startPosition = transform()->position();
    if (Agent) {
        Agent->acceleration = 50.0f;
        Agent->angularSpeed = 1000.0f;
        Agent->stoppingDistance = StoppingDistance;
    }
    if (!m_Animator) UseAnimations = false;
}

void SimpleAI::OnPlaced(const Utility::Placement& placement) {
    placed_ = true;
    startPosition = placement.position;
    destination = placement.position;
    // The path of its last life (or a path once found invalid there) means nothing here.
    if (auto* agent = GetComponent<NavMeshAgent>()) agent->ResetPath();
}

void SimpleAI::Wander() {
    if (auto* herd = GetComponent<HerdLink>(); herd && herd->Follows()) {
        // In a herd it keeps to its place beside the leader's destination.
        destination = herd->FollowPoint();
    } else {
        const float reach = float(wanderRange / 2) + 2.0f;
        const float dx = Random::Range(-reach, reach);
        const float dz = Random::Range(-reach, reach);
        destination = Vector3(startPosition.x + dx, startPosition.y, startPosition.z + dz);
    }
    if (!Agent || Agent->pathStatus() == NavMeshPathStatus::PathInvalid) return;
    // Invokes keep firing while the animal is inactive (pooled, or dead behind its body); an
    // inactive agent takes no destination.
    if (!Agent->isActiveAndEnabled()) return;
    Agent->SetDestination(destination);
}

void SimpleAI::UpdateAnimations() {
    if (!UseAnimations || !gameObject()->activeInHierarchy() || !Agent || !m_Animator) return;
    // Uses the same distance at which the agent was told to stop, so the flags turn to idle on
    // arrival.
    if (Agent->remainingDistance() <= StoppingDistance) {
        m_Animator->SetBool("Idle", true);
        m_Animator->SetBool("Move", false);
    } else {
        m_Animator->SetBool("Move", true);
        m_Animator->SetBool("Idle", false);
    }
}

} // namespace Quorl::Example

/*
 * Forwards an agent's requests to the NavAgentCrowd and keeps the path state between them.
 * Enabling joins the crowd and disabling leaves it; SetDestination plans only while crowdIndex_ is
 * zero or more. Teardown and queries go through GetIfPresent, so they still work without the
 * subsystem, which the other calls require.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavAgentCrowd.h"
#include "engine/platform/Debug.h"

namespace engine {

NavMeshAgent::NavMeshAgent() {
    // The result is dropped: the call is here for its assert, which catches an agent made before
    // the subsystem is installed.
    NavAgentCrowd::Get();
}

// A copy is placed on the mesh of its own when it is enabled; it takes the settings only.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o), speed(o.speed), acceleration(o.acceleration), angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance), radius(o.radius), height(o.height), baseOffset(o.baseOffset),
      autoBraking(o.autoBraking), updatePosition(o.updatePosition), updateRotation(o.updateRotation),
      status_(NavMeshPathStatus::PathComplete), stopped_(o.stopped_) {}

NavMeshAgent::~NavMeshAgent() {
    if (NavAgentCrowd* s = NavAgentCrowd::GetIfPresent()) s->RemoveAgent(this);
}

void NavMeshAgent::OnEnable() {
    NavAgentCrowd::Get().AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (NavAgentCrowd* s = NavAgentCrowd::GetIfPresent()) s->RemoveAgent(this);
    hasPath_ = false;
    arrived_ = false;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    if (crowdIndex_ < 0) {
        Debug::LogWarning("NavMeshAgent on {}: SetDestination needs an active agent placed on a navmesh",
                          gameObject() ? gameObject()->name : "?");
        status_ = NavMeshPathStatus::PathInvalid;
        hasPath_ = false;
        return false;
    }
    return NavAgentCrowd::Get().Plan(*this);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    arrived_ = false;
    path_ = NavMeshPath{};
    status_ = NavMeshPathStatus::PathComplete;
    if (NavAgentCrowd* s = NavAgentCrowd::GetIfPresent()) s->StopAgent(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavAgentCrowd& s = NavAgentCrowd::Get();
    // Read before PlaceAgent, so that whatever placing does to the flags cannot change the answer;
    // an idle or arrived agent is not sent off again.
    bool resume = hasPath_ && !arrived_;
    // The mesh lies baseOffset below the object's origin: a position at y 3 with an offset of 1 is
    // looked up at y 2.
    if (!s.PlaceAgent(*this, position - Vector3(0, baseOffset, 0))) return false;
    if (resume) s.Plan(*this);
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    stopped_ = stopped;
}

float NavMeshAgent::remainingDistance() const {
    NavAgentCrowd* s = NavAgentCrowd::GetIfPresent();
    return s ? s->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::pathPending() const {
    NavAgentCrowd* s = NavAgentCrowd::GetIfPresent();
    return s && s->PathPending(*this);
}

} // namespace engine

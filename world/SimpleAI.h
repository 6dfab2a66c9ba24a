// SimpleAI: the simplest animal behaviour: strolls at random around the point where it came to
// life on the navmesh, and switches the "Move" and "Idle" flags of its animator by whether it still
// has way to go. A copy the population's pool hands out again takes its wander centre where it is
// placed this time, not where its first life began.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"
#include "world/Placement.h"

namespace Quorl::Example {

class SimpleAI final : public engine::Behaviour, public Utility::PlacementReceiver {
    KES_COMPONENT(SimpleAI, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    int wanderRange = 40;
    float StoppingDistance = 2.0f;
    bool UseAnimations = true;

    void Start() override;
    void OnPlaced(const Utility::Placement& placement) override;
    void Wander();
    void UpdateAnimations();

    int wanderCheck() const { return WanderCheck; }
    engine::Vector3 startPoint() const { return startPosition; }
    engine::Vector3 currentDestination() const { return destination; }
    // The farthest a destination of its own lies from the start point: the corner of its square.
    float WanderReach() const { return (float(wanderRange / 2) + 2.0f) * 1.41421356f; }

private:
    int WanderCheck = 10;
    engine::Ref<engine::NavMeshAgent> Agent;
    engine::Vector3 startPosition{0.0f};
    engine::Vector3 destination{0.0f};
    engine::Ref<engine::Animator> m_Animator;
    // Placed by the population before its first frame: the start point is already set.
    bool placed_ = false;
};

} // namespace Quorl::Example

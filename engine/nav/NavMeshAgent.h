// NavMeshAgent: moves its object over the navmesh towards a destination, steered among the other
// agents by DetourCrowd, and stops within its stopping distance of the end of its path.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshAgent final : public Behaviour {
    KES_COMPONENT(NavMeshAgent, Behaviour)
public:
    NavMeshAgent();
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    float speed = 3.5f;
    float acceleration = 8.0f;
    // Degrees per second the object turns towards where it moves.
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Height of the object's origin above the mesh.
    float baseOffset = 0.0f;
    bool autoBraking = true;
    bool updatePosition = true;
    bool updateRotation = true;

    // Sets the target and plans a path; false when the agent or the target is off the mesh.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    void ResetPath();
    // Puts the agent at the nearest point of the mesh to `position`; false when there is none.
    bool Warp(const Vector3& position);

    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);

    // Distance left along the path (0 without one).
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    NavMeshPathStatus pathStatus() const { return status_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    const NavMeshPath& path() const { return path_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    int crowdIndex_ = -1;
    Vector3 destination_{0.0f};
    Vector3 goal_{0.0f}; // the point of the mesh the agent heads for
    Vector3 velocity_{0.0f};
    Vector3 lastWritten_{0.0f};
    NavMeshPathStatus status_ = NavMeshPathStatus::PathComplete;
    NavMeshPath path_;
    bool hasPath_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    bool warnedOffMesh_ = false;
    uint64_t triedMeshVersion_ = 0;
};

} // namespace engine

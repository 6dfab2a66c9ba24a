// NavAgentCrowd: what a NavMeshAgent asks of the navigation subsystem: to join and leave the crowd,
// to be put on the mesh, to plan and stop, and how far its path has left and whether one is still
// being planned. NavMeshSystem implements it; the agent knows no system, only this.
#pragma once

#include "engine/runtime/Subsystem.h"

#include <glm/glm.hpp>

namespace engine {

class NavMeshAgent;

class NavAgentCrowd : public Subsystem {
public:
    // The installed navigation subsystem (it must be installed), or null.
    static NavAgentCrowd& Get();
    static NavAgentCrowd* GetIfPresent();

    virtual void AddAgent(NavMeshAgent* agent) = 0;
    virtual void RemoveAgent(NavMeshAgent* agent) = 0;
    virtual bool PlaceAgent(NavMeshAgent& agent, const glm::vec3& position) = 0;
    virtual bool Plan(NavMeshAgent& agent) = 0;
    virtual float RemainingDistance(const NavMeshAgent& agent) const = 0;
    virtual bool PathPending(const NavMeshAgent& agent) const = 0;
    virtual void StopAgent(NavMeshAgent& agent) = 0;
};

} // namespace engine

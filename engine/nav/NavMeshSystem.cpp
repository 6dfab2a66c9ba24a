/*
 * Keeps a Detour crowd and a path query over the current navmesh and copies the crowd's movement
 * onto the agents' transforms once per frame. SetData swaps the mesh, rebuilds both Detour objects
 * and bumps the version, which makes the next UpdateAgents try to place the listed agents again.
 * Plan works out a route with CalculatePath for status and distance, then hands its goal to the
 * crowd, which steers along a corridor of its own. An agent's crowdIndex_ links it to the crowd;
 * -1 means it is listed but not on the mesh, and the crowd calls skip it.
 */
#include "engine/nav/NavMeshSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Agents beyond this number stay in agents_ unplaced, because addAgent finds no free slot for
// them.
constexpr int kMaxAgents = 1024;
// The crowd is initialised for this largest radius, so PushParams and PlaceAgent clamp to it.
constexpr float kMaxAgentRadius = 3.0f;
// A route through more polygons is cut here; its last polygon is then not the wanted one, so
// CalculatePath reports it as partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// Where a destination may lie relative to the mesh: near it sideways, well above or below it,
// so targets picked at the wrong height over hills still land on the ground under them.
const glm::vec3 kTargetExtents(2.0f, 20.0f, 2.0f);
// Agents must start close to the mesh.
glm::vec3 PlacementExtents(const NavMeshAgent& a) {
    // Detour takes half sizes, so radius 0.5 and height 2 give (1, 4, 1): one unit sideways and
    // four up or down from the point.
    return {std::max(1.0f, a.radius * 2.0f), std::max(2.0f, a.height * 2.0f),
            std::max(1.0f, a.radius * 2.0f)};
}
// Below this distance from the end of its path an agent with no stopping distance has arrived.
constexpr float kArriveEpsilon = 0.05f;

float PathLength(const glm::vec3& from, const std::vector<glm::vec3>& corners) {
    float sum = 0.0f;
    glm::vec3 p = from;
    for (const glm::vec3& c : corners) {
        sum += glm::length(c - p);
        p = c;
    }
    return sum;
}
} // namespace

// Starting from the first corner adds a zero-length first step, so one corner gives 0.
float NavMeshPath::Length() const {
    if (corners.empty()) return 0.0f;
    return PathLength(corners.front(), corners);
}

// Only polygons whose flags include bit 1 pass this filter. It serves the queries made here; the
// crowd steers by its own filter 0.
NavMeshSystem::NavMeshSystem() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(1);
    filter_->setExcludeFlags(0);
}

// Agents can outlive the system, so their indices are cleared first. The crowd and query point
// into the mesh and are freed here, before the data_ member lets go of it.
NavMeshSystem::~NavMeshSystem() {
    for (NavMeshAgent* a : agents_)
        a->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
}

NavMeshSystem& NavMeshSystem::Get() {
    NavMeshSystem* system = GetIfPresent();
    assert(system && "the navigation subsystem is not installed");
    return *system;
}

NavMeshSystem* NavMeshSystem::GetIfPresent() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<NavMeshSystem>() : nullptr;
}

// Only a Normal scene takes the navmesh with it. Checking data_ avoids a version bump when there
// is nothing to drop.
void NavMeshSystem::SceneUnloading(Scene& scene) {
    if (scene.kind() == Scene::Kind::Normal && data_) SetData(nullptr);
}

// The crowd and query must go before data_ is replaced, since that may release the last reference
// to the mesh they point into. Agents lose their paths and are not replanned here; UpdateAgents
// puts them back on the new mesh. Null leaves the system without query or crowd.
void NavMeshSystem::SetData(std::shared_ptr<NavMeshData> data) {
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->hasPath_ = false;
        a->arrived_ = false;
    }
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    data_ = std::move(data);
    ++version_;
    if (data_ && data_->navMesh()) RebuildCrowd();
}

// Expects query_ and crowd_ to be null and data_ to hold a mesh. If only the crowd fails, query_
// stays, so sampling and path finding still work while agents stand still.
void NavMeshSystem::RebuildCrowd() {
    query_ = dtAllocNavMeshQuery();
    // 4096 caps the nodes one search may visit; a search that runs out ends in a partial path.
    if (!query_ || dtStatusFailed(query_->init(data_->navMesh(), 4096))) {
        Debug::LogError("NavMesh: could not set up queries");
        dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        return;
    }
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, data_->navMesh())) {
        Debug::LogError("NavMesh: could not set up the crowd");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // The avoidance quality the DetourCrowd sample calls "medium": 22 velocities tried per agent
    // instead of "high"'s 66, which cost a fifth of a headless frame in a stocked valley.
    dtObstacleAvoidanceParams params;
    // Starting from preset 0 keeps sensible values in the fields not set below. The result goes
    // into slot 3, which PushParams selects through obstacleAvoidanceType, so the two numbers must
    // match.
    std::memcpy(&params, crowd_->getObstacleAvoidanceParams(0), sizeof(dtObstacleAvoidanceParams));
    params.velBias = 0.5f;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(3, &params);
}

// Snaps a point to the nearest polygon inside a box of half sizes `extents`. On failure the
// outputs are left untouched; either may be null.
bool NavMeshSystem::SamplePosition(const glm::vec3& position, const glm::vec3& extents, glm::vec3* out,
                                   unsigned* polyRef) const {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both must be
    // checked.
    if (dtStatusFailed(query_->findNearestPoly(&position.x, &extents.x, filter_.get(), &ref, nearest)) ||
        !ref)
        return false;
    if (out) *out = glm::vec3(nearest[0], nearest[1], nearest[2]);
    if (polyRef) *polyRef = ref;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls it straight
// into corners. Returns true for a partial path too, so callers must read the status; on false,
// `path` receives an invalid, empty one.
bool NavMeshSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath* path) const {
    NavMeshPath result;
    glm::vec3 start, end;
    unsigned startRef = 0, endRef = 0;
    if (!SamplePosition(from, kTargetExtents, &start, &startRef) ||
        !SamplePosition(to, kTargetExtents, &end, &endRef)) {
        if (path) *path = result;
        return false;
    }
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, filter_.get(), polys.data(),
                                       &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        if (path) *path = result;
        return false;
    }
    bool partial = (status & DT_PARTIAL_RESULT) || polys[size_t(count - 1)] != endRef;
    glm::vec3 goal = end;
    // A partial route stops short of the target's polygon, so the goal moves to the point of the
    // last polygon reached that is nearest the target. Otherwise the corners would aim outside the
    // chain.
    if (partial) query_->closestPointOnPoly(polys[size_t(count - 1)], &end.x, &goal.x, nullptr);
    // Reused between calls: every walking agent asks each frame.
    thread_local std::vector<float> straight(kMaxCorners * 3);
    int corners = 0;
    query_->findStraightPath(&start.x, &goal.x, polys.data(), count, straight.data(), nullptr, nullptr,
                             &corners, kMaxCorners);
    for (int i = 0; i < corners; ++i)
        result.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    result.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    if (path) *path = std::move(result);
    return true;
}

// Adding an agent twice does nothing. Without a crowd the agent is only listed, and UpdateAgents
// places it once a mesh arrives.
void NavMeshSystem::AddAgent(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
    agents_.push_back(agent);
    if (crowd_) {
        // Recorded before the attempt, so an agent that is off the mesh is not tried again every
        // frame.
        agent->triedMeshVersion_ = version_;
        if (!PlaceAgent(*agent, agent->transform()->position() - glm::vec3(0, agent->baseOffset, 0)) &&
            !agent->warnedOffMesh_) {
            agent->warnedOffMesh_ = true;
            Debug::LogWarning("NavMeshAgent on {}: not close enough to the navmesh to be placed",
                              agent->gameObject()->name);
        }
    }
}

// The list holds bare pointers, so an agent must be removed before it is destroyed. Removal must
// not happen while UpdateAgents walks the list, as erasing invalidates its loop.
void NavMeshSystem::RemoveAgent(NavMeshAgent* agent) {
    if (crowd_ && agent->crowdIndex_ >= 0) crowd_->removeAgent(agent->crowdIndex_);
    agent->crowdIndex_ = -1;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), agent), agents_.end());
}

// Runs each frame for placed agents, so changes to their public settings take effect without
// placing them again. The whole parameter set is replaced, so every field that matters has to be
// filled in. Radius 0.5 gives a neighbour range of 6 and a path optimisation range of 15.
void NavMeshSystem::PushParams(NavMeshAgent& a) {
    if (!crowd_ || a.crowdIndex_ < 0) return;
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    // A stopped agent keeps its target and corridor and just gets no speed, so it can go on
    // without a new plan.
    p.maxSpeed = a.stopped_ ? 0.0f : std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    p.userData = &a;
    crowd_->updateAgentParameters(a.crowdIndex_, &p);
}

// Takes the agent out of the crowd and adds it again at the nearest mesh point, which loses its
// crowd target: a caller that wants it to keep walking must call Plan. `position` is at ground
// level, without baseOffset. On failure the agent is left out of the crowd.
bool NavMeshSystem::PlaceAgent(NavMeshAgent& a, const glm::vec3& position) {
    if (!crowd_) return false;
    if (a.crowdIndex_ >= 0) {
        crowd_->removeAgent(a.crowdIndex_);
        a.crowdIndex_ = -1;
    }
    glm::vec3 onMesh;
    if (!SamplePosition(position, PlacementExtents(a), &onMesh, nullptr)) return false;
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.userData = &a;
    int index = crowd_->addAgent(&onMesh.x, &p);
    if (index < 0) {
        Debug::LogWarning("NavMeshAgent on {}: the crowd is full ({} agents)", a.gameObject()->name,
                          kMaxAgents);
        return false;
    }
    a.crowdIndex_ = index;
    // Adds what the parameters above leave at zero, such as update flags and avoidance type, and
    // applies the stopped state.
    PushParams(a);
    a.velocity_ = glm::vec3(0.0f);
    if (a.updatePosition) a.transform()->SetPosition(onMesh + glm::vec3(0, a.baseOffset, 0));
    // Read back from the transform so UpdateAgents does not take this move for one made by game
    // code, also when updatePosition is off.
    a.lastWritten_ = a.transform()->position();
    return true;
}

// Plans from the agent's position in the crowd, not from its transform, to destination_. Each
// failure clears the crowd target too, so the agent does not keep walking to an older goal.
bool NavMeshSystem::Plan(NavMeshAgent& a) {
    a.arrived_ = false;
    a.path_ = NavMeshPath{};
    if (!crowd_ || a.crowdIndex_ < 0) {
        a.status_ = NavMeshPathStatus::PathInvalid;
        a.hasPath_ = false;
        return false;
    }
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    glm::vec3 start(ag->npos[0], ag->npos[1], ag->npos[2]);
    glm::vec3 end;
    unsigned endRef = 0;
    if (!SamplePosition(a.destination_, kTargetExtents, &end, &endRef)) {
        crowd_->resetMoveTarget(a.crowdIndex_);
        a.status_ = NavMeshPathStatus::PathInvalid;
        a.hasPath_ = false;
        return false;
    }
    NavMeshPath path;
    // Straightening can yield no corners even when a polygon chain was found, and goal_ below
    // needs a last corner.
    if (!CalculatePath(start, end, &path) || path.corners.empty()) {
        crowd_->resetMoveTarget(a.crowdIndex_);
        a.status_ = NavMeshPathStatus::PathInvalid;
        a.hasPath_ = false;
        return false;
    }
    a.goal_ = path.corners.back();
    unsigned goalRef = endRef;
    // The crowd needs the polygon the goal lies on, and a partial path ends on another one than
    // the destination's.
    if (path.status == NavMeshPathStatus::PathPartial)
        SamplePosition(a.goal_, glm::vec3(0.5f, 2.0f, 0.5f), nullptr, &goalRef);
    a.status_ = path.status;
    a.path_ = std::move(path);
    a.hasPath_ = true;
    // The crowd finds its own corridor during later updates; until then path_ answers for the
    // distance left.
    crowd_->requestMoveTarget(a.crowdIndex_, goalRef, &a.goal_.x);
    return true;
}

// Clears only the crowd's target; hasPath_ and path_ stay as they are.
void NavMeshSystem::StopAgent(NavMeshAgent& a) {
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
}

bool NavMeshSystem::PathPending(const NavMeshAgent& a) const {
    if (!crowd_ || a.crowdIndex_ < 0 || !a.hasPath_ || a.arrived_) return false;
    int state = crowd_->getAgent(a.crowdIndex_)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Measures along the crowd's corridor once that is valid, and along the planned path before then.
// Without a path or a place in the crowd it returns 0, which does not mean the agent has arrived.
float NavMeshSystem::RemainingDistance(const NavMeshAgent& a) const {
    if (!a.hasPath_) return 0.0f;
    if (!crowd_ || a.crowdIndex_ < 0) return 0.0f;
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    glm::vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
    if (a.arrived_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->corridor.getPathCount() == 0) {
        // Not steering along a corridor (arrived, or planning): what is left of the planned path.
        if (a.arrived_ || a.path_.corners.size() < 2) return glm::length(a.goal_ - pos);
        // Corner 0 is where the plan began, so measuring starts at corner 1. From (0,0,0) with
        // corners (0,0,0), (3,0,0), (3,0,4) this is 3 + 4 = 7.
        return glm::length(a.path_.corners[1] - pos) +
               PathLength(a.path_.corners[1],
                          std::vector<glm::vec3>(a.path_.corners.begin() + 1, a.path_.corners.end()));
    }
    // Reused between calls: every walking agent asks each frame.
    thread_local std::vector<float> straight(kMaxCorners * 3);
    int corners = 0;
    const float* target = ag->corridor.getTarget();
    query_->findStraightPath(ag->npos, target, ag->corridor.getPath(), ag->corridor.getPathCount(),
                             straight.data(), nullptr, nullptr, &corners, kMaxCorners);
    float sum = 0.0f;
    glm::vec3 p = pos;
    for (int i = 0; i < corners; ++i) {
        glm::vec3 c(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
        sum += glm::length(c - p);
        p = c;
    }
    return sum;
}

void NavMeshSystem::FrameBegin() {
    UpdateAgents(Time::deltaTime());
}

// Places or repositions agents and pushes their settings first, then steps the crowd, then copies
// the results back. The first part also runs when dt is 0, so agents moved during a pause still
// land on the mesh.
void NavMeshSystem::UpdateAgents(float dt) {
    if (!crowd_) return;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) {
            if (a->triedMeshVersion_ == version_) continue;
            a->triedMeshVersion_ = version_;
            if (!PlaceAgent(*a, a->transform()->position() - glm::vec3(0, a->baseOffset, 0)) &&
                !a->warnedOffMesh_) {
                a->warnedOffMesh_ = true;
                Debug::LogWarning("NavMeshAgent on {}: not close enough to the navmesh to be placed",
                                  a->gameObject()->name);
            }
            continue;
        }
        // Game code moved the object: the agent jumps there.
        if (glm::length(a->transform()->position() - a->lastWritten_) > 0.01f) {
            // Read before placing, which drops the crowd target; Plan then heads for the same
            // destination again.
            bool resume = a->hasPath_ && !a->arrived_;
            if (PlaceAgent(*a, a->transform()->position() - glm::vec3(0, a->baseOffset, 0)) && resume)
                Plan(*a);
            continue;
        }
        PushParams(*a);
    }
    if (dt <= 0.0f) return;
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        a->velocity_ = glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
        Transform* t = a->transform();
        if (a->updatePosition)
            t->SetPosition(glm::vec3(ag->npos[0], ag->npos[1] + a->baseOffset, ag->npos[2]));
        a->lastWritten_ = t->position();
        glm::vec2 flat(a->velocity_.x, a->velocity_.z);
        // Below this speed the direction of travel is mostly noise, so the agent keeps its facing.
        if (a->updateRotation && glm::length(flat) > 0.05f) {
            // Yaw 0 faces +z, hence x before z: a velocity of (1, 0, 0) gives 90 degrees.
            float want = std::atan2(flat.x, flat.y) * Mathf::Rad2Deg;
            float have = t->eulerAngles().y;
            float delta = Mathf::DeltaAngle(have, want);
            float stepDeg = a->angularSpeed * dt;
            // Turns by at most angularSpeed * dt without overshooting. From 10 towards 90 at 120
            // degrees per second and dt 0.05, the step is 6 and the yaw becomes 16.
            float yaw = std::fabs(delta) <= stepDeg ? want : have + (delta > 0 ? stepDeg : -stepDeg);
            t->SetRotation(Mathf::Euler(glm::vec3(0.0f, yaw, 0.0f)));
        }
        if (a->hasPath_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            const float arriveWithin = std::max(a->stoppingDistance, kArriveEpsilon);
            // The way left along the corridor is never shorter than the straight line to its end,
            // so an agent farther than that from the end has not arrived: no path to measure.
            const float* end = ag->corridor.getTarget();
            if (ag->corridor.getPathCount() > 0 &&
                glm::length(glm::vec3(end[0], end[1], end[2]) -
                            glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2])) > arriveWithin)
                continue;
            float left = RemainingDistance(*a);
            if (left <= arriveWithin) {
                a->arrived_ = true;
                // Clearing the target ends steering, while hasPath_ stays true; from here
                // RemainingDistance gives the straight line to goal_.
                crowd_->resetMoveTarget(a->crowdIndex_);
            }
        }
    }
}

} // namespace engine

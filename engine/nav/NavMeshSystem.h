// NavMeshSystem: owns the active navmesh with its query and DetourCrowd, and moves every agent once
// per frame (before Update, by the frame's scaled time).
#pragma once

#include "engine/nav/NavAgentCrowd.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class dtCrowd;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshAgent;

class NavMeshSystem final : public NavAgentCrowd {
public:
    NavMeshSystem();
    ~NavMeshSystem() override;

    static NavMeshSystem& Get();
    static NavMeshSystem* GetIfPresent();

    void FrameBegin() override;
    void SceneUnloading(Scene& scene) override;

    void SetData(std::shared_ptr<NavMeshData> data);
    std::shared_ptr<NavMeshData> data() const { return data_; }
    // Bumped whenever the navmesh changes.
    uint64_t version() const { return version_; }

    // Advances every agent by dt seconds (FrameBegin calls it with the frame's scaled time).
    void UpdateAgents(float dt);

    bool SamplePosition(const glm::vec3& position, const glm::vec3& extents, glm::vec3* out,
                        unsigned* polyRef) const;
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath* path) const;

    void AddAgent(NavMeshAgent* agent) override;
    void RemoveAgent(NavMeshAgent* agent) override;
    bool PlaceAgent(NavMeshAgent& agent, const glm::vec3& position) override;
    bool Plan(NavMeshAgent& agent) override;
    float RemainingDistance(const NavMeshAgent& agent) const override;
    bool PathPending(const NavMeshAgent& agent) const override;
    void StopAgent(NavMeshAgent& agent) override;
    size_t agentCount() const { return agents_.size(); }

private:
    void RebuildCrowd();
    void PushParams(NavMeshAgent& agent);

    std::shared_ptr<NavMeshData> data_;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<NavMeshAgent*> agents_;
    uint64_t version_ = 1;
};

} // namespace engine

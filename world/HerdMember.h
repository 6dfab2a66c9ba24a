// HerdMember: keeps a group the population placed together together. The group's first member
// leads: it strolls around the group's place as any animal does, and the others take their own
// spot near each new destination of the leader, a moment after it sets off. When one of them takes
// alarm the others do too, a moment later, so the herd scatters as one; once calm they come back
// together around the leader. A member whose leader is gone (killed, taken back by the pool)
// strolls on its own.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "world/HerdLink.h"
#include "world/Placement.h"

#include <cstdint>
#include <vector>

namespace Quorl::Example {

class HerdMember final : public engine::Behaviour, public Utility::PlacementReceiver, public HerdLink {
    KES_COMPONENT(HerdMember, engine::Behaviour)
public:
    // Followers take destinations within this of the leader's.
    float cohesion = 6.0f;
    // Seconds a follower may lag behind the leader setting off, and behind a mate taking alarm.
    float followDelay = 2.5f;
    float alarmDelay = 0.6f;

    void OnPlaced(const Utility::Placement& placement) override;
    void Update() override;

    // The live leader of its herd, or null (it leads, or its leader is gone).
    HerdMember* Leader() const;
    bool leads() const { return !leader_; }
    uint64_t group() const { return group_; }
    // Where a follower strolls now: its place beside the leader's destination.
    engine::Vector3 FollowPoint() const override;
    bool Follows() const override { return Leader() != nullptr; }
    float Cohesion() const override { return cohesion; }

private:
    void AlarmMates();
    // Its mates: the leader and the leader's other followers, those still in this herd.
    std::vector<HerdMember*> Mates() const;

    uint64_t group_ = 0;
    engine::Ref<engine::GameObject> leader_;
    std::vector<engine::Ref<engine::GameObject>> followers_;
    engine::Vector3 offset_{0.0f};
    engine::Vector3 seenLeaderGoal_{0.0f};
    float followAt_ = -1.0f;
    float alarmAt_ = -1.0f;
    bool wasAlarmed_ = false;
};

} // namespace Quorl::Example

// HerdLink: what an animal's own behaviours ask of the herd it belongs to: its stroll, whether it
// has a leader to keep beside and where its place beside that leader's destination is; its flight,
// how far from its leader's destinations it may stroll. HerdMember implements it; the stroll and
// the flight know no herd, only this.
#pragma once

#include "engine/core/Transform.h"

namespace Quorl::Example {

class HerdLink {
public:
    virtual ~HerdLink() = default;

    // Whether it has a live leader to keep beside.
    virtual bool Follows() const = 0;
    // Where it strolls now: its place beside the leader's destination.
    virtual engine::Vector3 FollowPoint() const = 0;
    // How far from the leader's destinations a follower takes its own.
    virtual float Cohesion() const = 0;
};

} // namespace Quorl::Example

// Placement: what the population system tells a copy once it has put it in the world: where it
// stands and which group it came with. Components that take their bearings from where they are
// placed (a wander centre, a flight circle, a herd) receive it, on the copy's first life and on
// every later one, since the pool hands the same object out again and again.
#pragma once

#include "engine/core/GameObject.h"

#include <cstdint>

namespace Quorl::Utility {

struct Placement {
    // Where this member was put (on the ground, or at its height in the air or the water).
    engine::Vector3 position{0.0f};
    // The candidate point its group was scattered around.
    engine::Vector3 groupCentre{0.0f};
    // The group's first member (this copy itself for the first), and the group's number, unique in
    // the run: a member handed out again belongs to a new group.
    engine::GameObject* firstMember = nullptr;
    uint64_t group = 0;
};

class PlacementReceiver {
public:
    virtual ~PlacementReceiver() = default;
    virtual void OnPlaced(const Placement& placement) = 0;

    // Tells every component of `object` that receives placements, in component order; the object
    // may be inactive.
    static void Notify(engine::GameObject* object, const Placement& placement);
};

} // namespace Quorl::Utility

// WildlifeQuarry: makes an animal of the population something to hunt. Each time it is placed it
// is whole again and tagged for the scene: "Enemy" where the player may bite it, "AI" (what the
// click removal looks for) where not. When its status dies it is counted out of the population
// once, the hunter earns a little experience in a free-roam world (a mission never counts it), and
// the body that falls is its carcass; the animal itself is not handed out by the pool again.
#pragma once

#include "engine/core/Behaviour.h"
#include "world/Placement.h"

namespace Quorl::Example {

class WildlifeQuarry final : public engine::Behaviour, public Utility::PlacementReceiver {
    KES_COMPONENT(WildlifeQuarry, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // Experience the kill pays the hunter in a free-roam world.
    int experience = 10;

    void OnPlaced(const Utility::Placement& placement) override;
    // Sent by its status when it dies.
    void OnWildlifeDown();

    bool down() const { return down_; }

private:
    bool down_ = false;
};

} // namespace Quorl::Example

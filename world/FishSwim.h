// FishSwim: a fish of the population in its water. It swims from one spot to the next around where
// it was placed, always below the surface and above the bed, resting a moment at each, and darts
// away when the predator comes near. Where there is no water in the scene, its placing height
// counts as just under the surface.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "world/Placement.h"

#include <string>

namespace Quorl::Example {

class FishSwim final : public engine::Behaviour, public Utility::PlacementReceiver {
    KES_COMPONENT(FishSwim, engine::Behaviour)
public:
    float speed = 1.6f, dartSpeed = 5.0f;
    // It keeps at least this far below the surface and above the bed.
    float minDepth = 0.35f, bedClearance = 0.25f;
    // How far from home it swims.
    float roam = 10.0f;
    float pauseMin = 0.5f, pauseMax = 3.0f;
    float startle = 6.0f;
    // The water's surface is the height of the object with this tag.
    std::string waterTag = "Water";
    std::string playerTag = "Player";
    // How far one dart away from the predator goes.
    static constexpr float kDartMin = 3.0f, kDartMax = 6.0f;

    void Start() override;
    void OnPlaced(const Utility::Placement& placement) override;
    void Update() override;

    engine::Vector3 home() const { return home_; }
    float surface() const { return surface_; }
    // The farthest from home it swims: its roam, and a dart from there.
    float Reach() const { return roam + kDartMax; }
    // Whether a fish at `p` is in the water: below the surface by minDepth, above the bed by the
    // clearance.
    bool InWater(const engine::Vector3& p) const;

private:
    static float Bed(const engine::Vector3& at);
    void Begin(const engine::Vector3& at);
    // A spot in the water near home (or `from`, when darting away from `away`), reachable in a
    // straight line; false when none was found.
    bool Choose(const engine::Vector3& from, const engine::Vector3* away);
    bool Reachable(const engine::Vector3& from, const engine::Vector3& to) const;

    bool begun_ = false;
    engine::Vector3 home_{0.0f}, target_{0.0f};
    float surface_ = 0.0f;
    float pauseUntil_ = 0.0f;
    bool moving_ = false, darting_ = false;
    engine::Ref<engine::GameObject> player_;
};

} // namespace Quorl::Example

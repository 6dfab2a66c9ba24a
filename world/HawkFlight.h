// HawkFlight: a bird of the population in the air. It circles over where it was placed within a
// height band over the ground, gliding down and climbing back up; now and then it moves its circle
// (never far from home), turns the other way, swoops down to the ground and back up, or lands for
// a rest, taking off again when its time is up or the predator comes near.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "world/Placement.h"

#include <string>

namespace Quorl::Example {

class HawkFlight final : public engine::Behaviour, public Utility::PlacementReceiver {
    KES_COMPONENT(HawkFlight, engine::Behaviour)
public:
    enum class Phase { Circle, Swoop, Land, Perch, TakeOff };

    // Height above the ground while circling.
    float minHeight = 10.0f, maxHeight = 30.0f;
    float speed = 9.0f;
    float circleRadius = 18.0f;
    // Metres a second it climbs on a thermal and sinks while gliding.
    float climbRate = 2.5f, sinkRate = 1.0f;
    // How far the circle's centre may drift from home.
    float roam = 30.0f;
    // Seconds between two choices of what to do next.
    float decideMin = 6.0f, decideMax = 14.0f;
    float swoopChance = 0.3f, landChance = 0.15f;
    float swoopSpeed = 16.0f;
    float perchMin = 4.0f, perchMax = 9.0f;
    // On the ground it takes off when the predator comes this near.
    float startle = 14.0f;
    std::string playerTag = "Player";
    // How far ahead of itself a swoop and a landing come down.
    static constexpr float kSwoopAhead = 12.0f, kLandAhead = 8.0f;

    void Start() override;
    void OnPlaced(const Utility::Placement& placement) override;
    void Update() override;

    Phase phase() const { return phase_; }
    // Where it was placed (on the ground below), and its height above the ground now.
    engine::Vector3 home() const { return home_; }
    float HeightAboveGround() const;
    // The farthest from home it flies: its circle, drifted its roam, and a swoop ahead of that.
    float Reach() const { return roam + circleRadius + kSwoopAhead; }

private:
    static float Ground(const engine::Vector3& at);
    void Begin(const engine::Vector3& at);
    void Decide(float now);
    void Circle(float dt);
    // Moves towards `to` at `rate` units a second; true once there.
    bool Fly(const engine::Vector3& to, float rate, float dt);
    // Turns towards the way it moves, banked into its turn.
    void Face(const engine::Vector3& motion, float bank);
    engine::Vector3 CirclePoint() const;

    bool begun_ = false;
    Phase phase_ = Phase::Circle;
    engine::Vector3 home_{0.0f}, centre_{0.0f}, target_{0.0f};
    float angle_ = 0.0f;    // radians around the centre
    float turn_ = 1.0f;     // +1 anticlockwise seen from above, -1 clockwise
    float altitude_ = 0.0f; // height above the ground on the circle
    bool climbing_ = false;
    float nextDecision_ = 0.0f;
    float perchUntil_ = 0.0f;
    engine::Ref<engine::GameObject> player_;
};

} // namespace Quorl::Example

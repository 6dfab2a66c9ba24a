// PlayerController: the third-person player: walks relative to the camera, runs with Shift, jumps,
// jumps again in the air where its status allows a double jump, and on landing after a long fall
// takes fall damage through its status. It holds still while frozen or casting an immobile skill.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "packages/rpg/FallDamage.h"

namespace rpg {

class PlayerController final : public engine::Behaviour {
    KES_COMPONENT(PlayerController, engine::Behaviour)
public:
    float walkSpeed = 5.0f;
    float runSpeed = 9.0f;
    float jumpSpeed = 7.0f;
    float gravity = 20.0f;
    float turnSpeed = 720.0f;
    // Movement is relative to this heading; the main camera when unset.
    engine::Ref<engine::Transform> view;
    FallDamage fallDamage;

    void Start() override;
    // Back from inactive (a respawn): it stands where it was put, on the ground, not falling.
    void OnEnable() override;
    void Update() override;

    // Jumps done since the last time on the ground (0, 1 or 2).
    int jumps() const { return jumps_; }
    float airTime() const { return airTime_; }
    bool grounded() const { return grounded_; }

    // The landing rule: called with the time in the air and the drop below the last ground.
    void Land(float airTime, float drop);

private:
    float verticalSpeed_ = 0.0f;
    float airTime_ = 0.0f;
    float groundY_ = 0.0f;
    int jumps_ = 0;
    bool grounded_ = true;
};

} // namespace rpg

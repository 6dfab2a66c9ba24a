// QuorlCharacterController: a physics walker on a rigid body: walk, run with Left Shift, jump, its
// own gravity and footsteps. It steers only in a step that follows a ground contact.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace Quorl::Example::Player {

class QuorlCharacterController final : public engine::Behaviour {
    KES_COMPONENT(QuorlCharacterController, engine::Behaviour)
public:
    float walkSpeed = 6.0f;
    float runSpeed = 12.0f;
    float gravity = 30.0f;
    float maxVelocityChange = 10.0f;
    bool canJump = true;
    float jumpHeight = 2.0f;
    bool onlyJumpOnUntagged = true;
    engine::Ref<engine::AudioClip> footStepSound;
    float runFootStepSeconds = 0.0f;
    float walkFootStepSeconds = 0.0f;
    float footStepTimer = 0.0f;
    engine::Ref<engine::AudioSource> audioSource;
    bool grounded = false;
    float rayDistance = 0.0f;
    engine::RaycastHit hit;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vector3 velocity{0.0f};
    engine::Vector3 velocityChange{0.0f};

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    float CalculateJumpVerticalwalkSpeed() const;

private:
    void PlayFootStep();
};

} // namespace Quorl::Example::Player

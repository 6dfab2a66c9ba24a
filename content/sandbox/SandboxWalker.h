// SandboxWalker: walks the sandbox's player capsule with the movement keys through its character
// controller, relative to the camera's heading, with running, jumping and gravity.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace content {

class SandboxWalker final : public engine::Behaviour {
    KES_COMPONENT(SandboxWalker, engine::Behaviour)
public:
    float walkSpeed = 6.0f;
    float runSpeed = 12.0f;
    float jumpSpeed = 8.0f;
    float gravity = 25.0f;
    float turnSpeed = 540.0f;
    // Movement is relative to this transform's heading (the camera); own heading when unset.
    engine::Ref<engine::Transform> view;

    void Update() override;

private:
    float verticalSpeed_ = 0.0f;
};

} // namespace content

/*
 * Passes strength and duration to the main camera's FollowCamera; without a camera or follower
 * nothing happens.
 */
#include "combat/ShakeCameraC.h"

#include "engine/camera/FollowCamera.h"
#include "engine/render/Camera.h"

using namespace engine;

void ShakeCameraC::Start() {
    Camera* cam = Camera::main();
    if (auto* follow = cam ? cam->GetComponent<FollowCamera>() : nullptr)
        follow->Shake(shakeValue, shakeDuration);
}

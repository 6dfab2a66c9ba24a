/*
 * Waits a random pause, then restarts the cheer clip on layer 1. The next pause is drawn before
 * the clip is looked up, so a spectator without one tries again only after another wait.
 */
#include "content/arena/SpectatorCheer.h"

#include "engine/anim/Animation.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Time.h"

using namespace engine;

namespace content {

void SpectatorCheer::Start() {
    next_ = Time::time() + Random::Range(minPause, maxPause);
}

void SpectatorCheer::Update() {
    if (Time::time() < next_) return;
    next_ = Time::time() + Random::Range(minPause, maxPause);
    auto* legacy = GetComponent<Animation>();
    AnimationState* cheer = legacy ? legacy->GetState(cheerState) : nullptr;
    if (!cheer) return;
    cheer->layer = 1;
    legacy->Rewind(cheerState);
    legacy->Play(cheerState);
}

} // namespace content

/*
 * Writes one speed into the state of each listed clip on the model's legacy Animation, skipping
 * names that have no state.
 */
#include "combat/SetAnimationSpeedC.h"

#include "engine/anim/Animation.h"
#include "engine/platform/Debug.h"

using namespace engine;

void SetAnimationSpeedC::Start() {
    if (!model) {
        Debug::Log("Please assign the model");
        return;
    }
    auto* legacy = model->GetComponent<Animation>();
    if (!legacy) return;
    for (const std::string& clip : animations)
        if (AnimationState* state = legacy->GetState(clip)) state->speed = speed;
}

/*
 * At start, ties the listed clips found on the model to the upperBody bone, taking the model from
 * the StatusC on the same object when none was set.
 */
#include "combat/UpperBodyAnimationMixC.h"

#include "combat/StatusC.h"
#include "engine/anim/Animation.h"

using namespace engine;

void UpperBodyAnimationMixC::Start() {
    if (!mainModel) {
        if (auto* status = GetComponent<StatusC>()) mainModel = status->mainModel;
    }
    auto* legacy = mainModel ? mainModel->GetComponent<Animation>() : nullptr;
    if (!legacy || !upperBody) return;
    for (const std::string& clip : animationFile) {
        if (clip.empty()) break;
        if (AnimationState* state = legacy->GetState(clip)) state->AddMixingTransform(upperBody.get());
    }
}

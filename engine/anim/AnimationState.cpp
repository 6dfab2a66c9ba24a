/*
 * Keeps a state's bone mask as two parallel vectors, bone references and recursive flags, and
 * expands it on request into the flat bone list a pose entry uses as its mask.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/PoseBlender.h"

#include <algorithm>

namespace engine {

AnimationState::AnimationState(std::string stateName, AnimationClip* stateClip)
    : name(std::move(stateName)), clip(stateClip),
      wrapMode(stateClip ? stateClip->wrapMode() : WrapMode::Once) {}

void AnimationState::AddMixingTransform(Transform* bone, bool recursive) {
    if (!bone) return;
    // Adding a bone again only updates its flag, so a bone has at most one entry.
    for (size_t i = 0; i < mixing_.size(); ++i)
        if (mixing_[i].get() == bone) {
            recursive_[i] = recursive;
            return;
        }
    mixing_.emplace_back(bone);
    recursive_.push_back(recursive);
}

void AnimationState::RemoveMixingTransform(Transform* bone) {
    for (size_t i = 0; i < mixing_.size(); ++i)
        if (mixing_[i].get() == bone) {
            mixing_.erase(mixing_.begin() + long(i));
            // Erased at the same index as the bone; otherwise later flags would apply to the wrong
            // bones.
            recursive_.erase(recursive_.begin() + long(i));
            return;
        }
}

std::vector<Transform*> AnimationState::MaskBones() const {
    std::vector<Transform*> out;
    for (size_t i = 0; i < mixing_.size(); ++i) {
        Transform* t = mixing_[i].get();
        // Null references are skipped. Overlapping recursive entries may list a bone twice.
        if (!t) continue;
        if (recursive_[i])
            PoseBlender::CollectBones(t, true, out);
        else
            out.push_back(t);
    }
    return out;
}

} // namespace engine

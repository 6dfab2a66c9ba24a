/*
 * Holds clips by name and samples them at a time. Register creates or refills an entry in one map
 * that lasts for the whole run, and SampleAnimation brings the time into the clip before it calls
 * the sampler or sets the skeleton's pose.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"

#include <cmath>
#include <map>

namespace engine {

namespace {
// Never destroyed: clips are engine objects, and the object table may be gone at exit.
std::map<std::string, std::unique_ptr<AnimationClip>>& Registry() {
    static auto* clips = new std::map<std::string, std::unique_ptr<AnimationClip>>();
    return *clips;
}
} // namespace

// The least length of 1e-4 s keeps fmod here, and callers that divide by the length, away from
// zero.
AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, WrapMode wrap, Sampler sampler)
    : Object(std::move(clipName)), length_(std::max(lengthSeconds, 1e-4f)), wrap_(wrap),
      sampler_(std::move(sampler)) {}

void AnimationClip::SampleAnimation(GameObject& model, float time) const {
    if (!sampler_) return;
    sampler_(model, WrappedTime(time));
}

void AnimationClip::SampleAnimation(GameObject& model, float time, Skeleton* skeleton) const {
    if (!sampler_) return;
    // A clip without a pose name runs its sampler; a skeleton clip with a null skeleton poses
    // nothing.
    if (skeletonPose_.empty()) {
        sampler_(model, WrappedTime(time));
        return;
    }
    if (skeleton) skeleton->SetPose(skeletonPose_, WrappedTime(time));
}

float AnimationClip::WrappedTime(float time) const {
    // For a 2 s clip, 5 s gives 1 when looping and 2 otherwise. Negative times count as 0, and a
    // loop at exactly 2 s is back at 0.
    if (wrap_ == WrapMode::Loop) return std::fmod(std::max(0.0f, time), length_);
    return std::clamp(time, 0.0f, length_);
}

AnimationClip* AnimationClip::Register(const std::string& clipName, float length, WrapMode wrap,
                                       Sampler sampler) {
    auto& clips = Registry();
    auto it = clips.find(clipName);
    if (it != clips.end()) {
        it->second->length_ = std::max(length, 1e-4f);
        it->second->wrap_ = wrap;
        it->second->sampler_ = std::move(sampler);
        // Forgets an earlier skeleton pose, or the new sampler would be passed over;
        // RegisterSkeletonClip must therefore set the name after this call.
        it->second->skeletonPose_.clear();
        return it->second.get();
    }
    auto clip = std::make_unique<AnimationClip>(clipName, length, wrap, std::move(sampler));
    AnimationClip* raw = clip.get();
    clips.emplace(clipName, std::move(clip));
    return raw;
}

AnimationClip* AnimationClip::Find(const std::string& clipName) {
    auto& clips = Registry();
    if (auto it = clips.find(clipName); it != clips.end()) return it->second.get();
    return nullptr;
}

AnimationClip* AnimationClip::RegisterSkeletonClip(const std::string& clipName, float length, WrapMode wrap) {
    // Captures the name by value, since the sampler outlives this call.
    AnimationClip* clip = Register(clipName, length, wrap, [clipName](GameObject& model, float time) {
        if (auto* skeleton = model.GetComponentInChildren<Skeleton>(true)) skeleton->SetPose(clipName, time);
    });
    clip->skeletonPose_ = clipName;
    return clip;
}

} // namespace engine

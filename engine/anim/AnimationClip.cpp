/*
 * Keeps animation clips in a registry by name; each clip wraps a function that poses a model for a
 * given time. Register and Find work on that shared table, and SampleAnimation maps the time into
 * the clip before calling the function.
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

// The length never falls below 1e-4, so the looping fmod never divides by zero.
AnimationClip::AnimationClip(std::string clipName, float lengthSeconds, WrapMode wrap, Sampler sampler)
    : Object(std::move(clipName)), length_(std::max(lengthSeconds, 1e-4f)), wrap_(wrap),
      sampler_(std::move(sampler)) {}

// For a length of 2, time 5 becomes 1 when looping and 2 otherwise; negative times become 0.
void AnimationClip::SampleAnimation(GameObject& model, float time) const {
    if (!sampler_) return;
    float t = time;
    if (wrap_ == WrapMode::Loop)
        t = std::fmod(std::max(0.0f, time), length_);
    else
        t = std::clamp(time, 0.0f, length_);
    sampler_(model, t);
}

AnimationClip* AnimationClip::Register(const std::string& clipName, float length, WrapMode wrap,
                                       Sampler sampler) {
    auto& clips = Registry();
    auto it = clips.find(clipName);
    // Updated in place, so pointers already held stay valid and see the new clip data.
    if (it != clips.end()) {
        it->second->length_ = std::max(length, 1e-4f);
        it->second->wrap_ = wrap;
        it->second->sampler_ = std::move(sampler);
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

// The name is copied into the sampler and the skeleton is searched for at each sample; a model
// without one is left as it is.
AnimationClip* AnimationClip::RegisterSkeletonClip(const std::string& clipName, float length, WrapMode wrap) {
    return Register(clipName, length, wrap, [clipName](GameObject& model, float time) {
        if (auto* skeleton = model.GetComponentInChildren<Skeleton>(true)) skeleton->SetPose(clipName, time);
    });
}

} // namespace engine

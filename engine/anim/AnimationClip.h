// AnimationClip: a named motion of a model with its length. Our models are built from primitives,
// so a clip is a procedure that poses the model at a time; a skeleton clip poses whatever Skeleton
// the model carries.
#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, ClampForever };

class AnimationClip final : public Object {
public:
    using Sampler = std::function<void(GameObject& model, float time)>;

    AnimationClip(std::string clipName, float lengthSeconds, WrapMode wrap, Sampler sampler = {});
    const char* GetTypeName() const override { return "AnimationClip"; }

    float length() const { return length_; }
    WrapMode wrapMode() const { return wrap_; }
    bool isLooping() const { return wrap_ == WrapMode::Loop; }
    // Poses `model` at `time` seconds into the clip (wrapping or clamping as the clip does).
    void SampleAnimation(GameObject& model, float time) const;
    bool hasSampler() const { return bool(sampler_); }

    // Clips by name for the whole run; registering a name again replaces the sampler and length
    // but keeps the clip object, so references to it stay valid.
    static AnimationClip* Register(const std::string& name, float length, WrapMode wrap,
                                   Sampler sampler = {});
    // A clip that poses the model's Skeleton by the clip's name.
    static AnimationClip* RegisterSkeletonClip(const std::string& name, float length, WrapMode wrap);
    // A registered clip; null if there is no such clip.
    static AnimationClip* Find(const std::string& name);

private:
    float length_;
    WrapMode wrap_;
    Sampler sampler_;
};

} // namespace engine

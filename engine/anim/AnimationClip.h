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
class Skeleton;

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
    // The same with the model's skeleton already found (null: none), so a skeleton clip poses it
    // without searching the model.
    void SampleAnimation(GameObject& model, float time, Skeleton* skeleton) const;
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
    // `time` wrapped or clamped to the clip as its wrap mode says.
    float WrappedTime(float time) const;

    float length_;
    WrapMode wrap_;
    Sampler sampler_;
    // A skeleton clip: the pose it names on the model's Skeleton (empty for other clips).
    std::string skeletonPose_;
};

} // namespace engine

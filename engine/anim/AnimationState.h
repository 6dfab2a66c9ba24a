// AnimationState: one clip of a legacy Animation with its own layer, speed, time, weight and the
// bones it is limited to (mixing transforms).
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace engine {

class AnimationState {
public:
    AnimationState(std::string stateName, AnimationClip* stateClip);

    std::string name;
    AnimationClip* clip = nullptr;
    int layer = 0;
    float speed = 1.0f;
    float time = 0.0f;
    float weight = 0.0f;
    bool enabled = false;
    WrapMode wrapMode;

    // Seconds of the clip (its speed aside).
    float length() const { return clip ? clip->length() : 0.0f; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }

    // Limits the clip to `bone` (and, when recursive, every bone below it).
    void AddMixingTransform(Transform* bone, bool recursive = true);
    void RemoveMixingTransform(Transform* bone);
    const std::vector<Ref<Transform>>& mixingTransforms() const { return mixing_; }
    // The bones the state may move (empty: all), with the recursive ones expanded.
    std::vector<Transform*> MaskBones() const;

private:
    friend class Animation;
    std::vector<Ref<Transform>> mixing_;
    std::vector<bool> recursive_;
    // Fading towards this weight at this rate per second (0: no fade).
    float fadeTarget_ = 0.0f;
    float fadeRate_ = 0.0f;
    bool stopWhenFaded_ = false;
    bool queuedClone_ = false;
    bool waitingInQueue_ = false;
};

} // namespace engine

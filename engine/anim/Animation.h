// Animation: legacy clip playback. Named states play on layers (higher layers override lower ones),
// fade in and out, and can be queued; they pose the model of the object they are on.
#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/PoseBlender.h"
#include "engine/anim/SkeletonLink.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class PlayMode { StopSameLayer, StopAll };
enum class QueueMode { CompleteOthers, PlayNow };

class Animation final : public Behaviour {
    KES_COMPONENT(Animation, Behaviour)
public:
    Animation() = default;
    Animation(const Animation& other);

    // Played on start when playAutomatically is set.
    AnimationClip* clip = nullptr;
    bool playAutomatically = true;

    void AddClip(AnimationClip* clip, const std::string& stateName);
    void RemoveClip(const std::string& stateName);
    // The state named `stateName`, or null.
    AnimationState* GetState(const std::string& stateName) const;
    AnimationState* operator[](const std::string& stateName) const { return GetState(stateName); }
    int GetClipCount() const;
    std::vector<AnimationState*> states() const;

    // Plays the state at full weight, stopping the others of its layer (or all); false if unknown.
    bool Play(const std::string& stateName, PlayMode mode = PlayMode::StopSameLayer);
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    void CrossFade(const std::string& stateName, float fadeLength = 0.3f,
                   PlayMode mode = PlayMode::StopSameLayer);
    void Blend(const std::string& stateName, float targetWeight = 1.0f, float fadeLength = 0.3f);
    // Plays a copy of the state after the others of its layer end, or at once; the copy goes away
    // when it ends. Returns the copy.
    AnimationState* PlayQueued(const std::string& stateName, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    void Stop();
    void Stop(const std::string& stateName);
    bool IsPlaying(const std::string& stateName) const;
    bool isPlaying() const;
    void Rewind(const std::string& stateName);

    // Advances times and fades by `dt` and poses the model (unless `pose` is false: the bones
    // then wait for a later frame). LateUpdate calls it, posing far models less often
    // (AnimationLod).
    void Advance(float dt, bool pose = true);

    void Start() override;
    void LateUpdate() override;

private:
    void StopLayer(int layer, const AnimationState* except, PlayMode mode);
    std::vector<std::unique_ptr<AnimationState>> states_;
    SkeletonLink skeleton_;
    std::vector<PoseBlender::Entry> pose_; // this frame's clips, kept for its capacity
};

} // namespace engine

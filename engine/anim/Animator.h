// Animator: runs an AnimatorController on its object's model: parameters set by game code move the
// layers between states, and each state's clip poses the model, cross-fading on transitions.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseBlender.h"
#include "engine/anim/SkeletonLink.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    // Completed loops plus the part of the current one (1 = once through).
    float normalizedTime = 0.0f;
    // Seconds of the state's clip at its speed.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

struct AnimatorClipInfo {
    AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

class Animator final : public Behaviour {
    KES_COMPONENT(Animator, Behaviour)
public:
    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    // Playback rate of every layer.
    float speed = 1.0f;

    // Takes the controller and starts every layer in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Switches the layer to the state at once (no cross-fade).
    void Play(const std::string& stateName, int layer = 0, float normalizedTime = 0.0f);
    void CrossFade(const std::string& stateName, float durationSeconds, int layer = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to, when in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    int layerCount() const { return int(layers_.size()); }

    // Advances the state machine by `dt` scaled seconds and poses the model (unless `pose` is
    // false: the bones then wait for a later frame). LateUpdate calls it, posing far models less
    // often (AnimationLod).
    void Advance(float dt, bool pose = true);

    void LateUpdate() override;

private:
    struct LayerRuntime {
        int state = -1;
        float time = 0.0f;
        int next = -1; // target of the running transition
        float nextTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };
    // Runtime values follow the controller when it was assigned directly.
    void EnsureRuntime() const;
    int Parameter(const std::string& name, const char* what) const;
    bool ConditionsHold(const std::vector<AnimatorCondition>& conditions) const;
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);
    void StartTransition(LayerRuntime& rt, const AnimatorTransition& t);
    AnimatorStateInfo InfoOf(int layer, int state, float time) const;

    mutable std::vector<float> values_;
    mutable std::vector<LayerRuntime> layers_;
    SkeletonLink skeleton_;
    std::vector<PoseBlender::Entry> pose_; // this frame's clips, kept for its capacity
};

} // namespace engine

// AnimatorController: the state machine an Animator runs: parameters, and per layer the states
// (each playing a clip) with the transitions between them and their conditions.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f; // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateDef {
    std::string name;
    AnimationClip* clip = nullptr;
    float speed = 1.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState; // state index, or any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    // Wait until this far through the source state (normalised time) before leaving.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Cross-fade length in seconds.
    float duration = 0.25f;
    // From any state only: may restart the state that is playing.
    bool canTransitionToSelf = false;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    float weight = 1.0f;
    std::vector<AnimatorStateDef> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
public:
    std::string name = "Controller";
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers{AnimatorLayer{}};

    // Building helpers; they return the new item's index.
    int AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0.0f);
    int AddState(const std::string& name, AnimationClip* clip, int layer = 0, float speed = 1.0f);
    AnimatorTransition& AddTransition(int from, int to, std::vector<AnimatorCondition> conditions = {},
                                      int layer = 0);

    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name, int layer = 0) const;
};

} // namespace engine

/*
 * Runs a controller's state machine, one LayerRuntime per layer, and poses the model from it. The
 * controller is shared and read only; what changes lives here, in values_ and layers_, which run
 * parallel to its parameters and layers. Setters only store values: Advance, called from
 * LateUpdate, moves the clocks, finishes or starts transitions, and gives PoseBlender one entry
 * for each layer's state and one more for the state it fades to.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationLod.h"
#include "engine/anim/PoseBlender.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    runtimeAnimatorController = std::move(controller);
    // Starts afresh: parameters return to their defaults and running transitions are dropped.
    values_.clear();
    layers_.clear();
    if (!runtimeAnimatorController) return;
    for (const auto& p : runtimeAnimatorController->parameters)
        values_.push_back(p.defaultValue);
    for (const auto& l : runtimeAnimatorController->layers) {
        LayerRuntime rt;
        // -1 marks a layer without states, which Advance skips. Otherwise the default is clamped
        // into range, so it can be used as an index.
        rt.state = l.states.empty() ? -1 : std::clamp(l.defaultState, 0, int(l.states.size()) - 1);
        layers_.push_back(rt);
    }
}

// Builds the runtime on first use, and again when the number of parameters or layers no longer
// fits the controller. The const getters need it too, hence the const_cast.
void Animator::EnsureRuntime() const {
    if (!runtimeAnimatorController) return;
    if (values_.size() == runtimeAnimatorController->parameters.size() &&
        layers_.size() == runtimeAnimatorController->layers.size())
        return;
    const_cast<Animator*>(this)->SetController(runtimeAnimatorController);
}

// Gives the index that the controller's parameters and values_ share, or -1 with a warning. `what`
// serves the warning text only; the parameter's type is not compared with it.
int Animator::Parameter(const std::string& paramName, const char* what) const {
    EnsureRuntime();
    int i = runtimeAnimatorController ? runtimeAnimatorController->FindParameter(paramName) : -1;
    if (i < 0 || size_t(i) >= values_.size()) {
        Debug::LogWarning("Animator on {}: {} parameter \"{}\" does not exist",
                          gameObject() ? gameObject()->name : "?", what, paramName);
        return -1;
    }
    return i;
}

bool Animator::HasParameter(const std::string& paramName) const {
    return runtimeAnimatorController && runtimeAnimatorController->FindParameter(paramName) >= 0;
}

void Animator::SetBool(const std::string& n, bool v) {
    // Every parameter type is kept as a float: bools and triggers as 0 or 1, integers converted on
    // the way in and out.
    if (int i = Parameter(n, "bool"); i >= 0) values_[size_t(i)] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& n) const {
    int i = Parameter(n, "bool");
    return i >= 0 && values_[size_t(i)] != 0.0f;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (int i = Parameter(n, "float"); i >= 0) values_[size_t(i)] = v;
}
float Animator::GetFloat(const std::string& n) const {
    int i = Parameter(n, "float");
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}
void Animator::SetInteger(const std::string& n, int v) {
    if (int i = Parameter(n, "int"); i >= 0) values_[size_t(i)] = float(v);
}
int Animator::GetInteger(const std::string& n) const {
    int i = Parameter(n, "int");
    return i >= 0 ? int(values_[size_t(i)]) : 0;
}
void Animator::SetTrigger(const std::string& n) {
    if (int i = Parameter(n, "trigger"); i >= 0) values_[size_t(i)] = 1.0f;
}
void Animator::ResetTrigger(const std::string& n) {
    if (int i = Parameter(n, "trigger"); i >= 0) values_[size_t(i)] = 0.0f;
}

// Conditions are joined by "and": the first that fails decides, an unknown parameter counts as
// failed, and an empty list holds. Needs a controller and a built runtime.
bool Animator::ConditionsHold(const std::vector<AnimatorCondition>& conditions) const {
    for (const auto& c : conditions) {
        int i = runtimeAnimatorController->FindParameter(c.parameter);
        if (i < 0) return false;
        float v = values_[size_t(i)];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v != 0.0f;
            break;
        case AnimatorConditionMode::IfNot:
            ok = v == 0.0f;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            ok = v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// A trigger stays set until a transition that tests it is taken.
void Animator::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    for (const auto& c : conditions) {
        int i = runtimeAnimatorController->FindParameter(c.parameter);
        // Bools and numbers tested by the same transition keep their values; only triggers are
        // used up.
        if (i >= 0 && runtimeAnimatorController->parameters[size_t(i)].type == AnimatorParameterType::Trigger)
            values_[size_t(i)] = 0.0f;
    }
}

// Without a duration the layer switches at once. Otherwise the old state stays current and keeps
// running beside the new one until Advance sees the fade completed.
void Animator::StartTransition(LayerRuntime& rt, const AnimatorTransition& t) {
    if (t.duration <= 0.0f) {
        rt.state = t.to;
        rt.time = 0.0f;
        rt.next = -1;
        return;
    }
    // Called during a fade, this drops the earlier target and starts a new fade from the current
    // state.
    rt.next = t.to;
    rt.nextTime = 0.0f;
    rt.fadeElapsed = 0.0f;
    rt.fadeDuration = t.duration;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    EnsureRuntime();
    if (!runtimeAnimatorController || layer < 0 || layer >= int(layers_.size())) return;
    int s = runtimeAnimatorController->FindState(stateName, layer);
    if (s < 0) {
        Debug::LogWarning("Animator on {}: no state \"{}\" on layer {}",
                          gameObject() ? gameObject()->name : "?", stateName, layer);
        return;
    }
    LayerRuntime& rt = layers_[size_t(layer)];
    rt.state = s;
    const auto& def = runtimeAnimatorController->layers[size_t(layer)].states[size_t(s)];
    // Clip time is in seconds: 0.5 of a 2 s clip starts at 1 s.
    rt.time = def.clip ? normalizedTime * def.clip->length() : 0.0f;
    // Cancels a running transition, which would otherwise replace the state just set when its fade
    // ended.
    rt.next = -1;
}

void Animator::CrossFade(const std::string& stateName, float durationSeconds, int layer) {
    EnsureRuntime();
    if (!runtimeAnimatorController || layer < 0 || layer >= int(layers_.size())) return;
    int s = runtimeAnimatorController->FindState(stateName, layer);
    if (s < 0) return;
    // Builds a transition on the spot, so a call from code fades just as one from the controller
    // does, but with no conditions tested and no triggers used up.
    AnimatorTransition t;
    t.to = s;
    t.duration = durationSeconds;
    StartTransition(layers_[size_t(layer)], t);
}

AnimatorStateInfo Animator::InfoOf(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!runtimeAnimatorController || state < 0) return info;
    const auto& def = runtimeAnimatorController->layers[size_t(layer)].states[size_t(state)];
    info.name = def.name;
    info.speed = def.speed;
    if (def.clip) {
        // The length is playing time at the state's speed, so a 2 s clip at speed 2 lasts 1 s. The
        // floor keeps speed 0 from dividing by zero.
        info.length = def.clip->length() / std::max(std::fabs(def.speed), 1e-4f);
        info.loop = def.clip->isLooping();
        // Not wrapped: 5 s into a looping 2 s clip gives 2.5, two full rounds and a half.
        info.normalizedTime = time / def.clip->length();
    }
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    EnsureRuntime();
    if (layer < 0 || layer >= int(layers_.size())) return {};
    return InfoOf(layer, layers_[size_t(layer)].state, layers_[size_t(layer)].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= int(layers_.size()) || layers_[size_t(layer)].next < 0) return {};
    return InfoOf(layer, layers_[size_t(layer)].next, layers_[size_t(layer)].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < int(layers_.size()) && layers_[size_t(layer)].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    EnsureRuntime();
    if (!runtimeAnimatorController || layer < 0 || layer >= int(layers_.size())) return {};
    const LayerRuntime& rt = layers_[size_t(layer)];
    if (rt.state < 0) return {};
    const auto& def = runtimeAnimatorController->layers[size_t(layer)].states[size_t(rt.state)];
    if (!def.clip) return {};
    // The state's share of the fade alone, without the layer's weight: 0.1 s into a 0.4 s fade
    // gives 0.75.
    float w = rt.next >= 0 && rt.fadeDuration > 0 ? 1.0f - rt.fadeElapsed / rt.fadeDuration : 1.0f;
    return {AnimatorClipInfo{def.clip, w}};
}

void Animator::Advance(float dt, bool pose) {
    if (!runtimeAnimatorController) return;
    EnsureRuntime();
    pose_.clear();
    for (size_t li = 0; li < layers_.size(); ++li) {
        const AnimatorLayer& layer = runtimeAnimatorController->layers[li];
        LayerRuntime& rt = layers_[li];
        if (rt.state < 0) continue;
        auto stateSpeed = [&](int s) { return layer.states[size_t(s)].speed * speed; };
        rt.time += dt * stateSpeed(rt.state);
        if (rt.next >= 0) {
            rt.nextTime += dt * stateSpeed(rt.next);
            // The fade runs on plain `dt`, untouched by speeds, so its duration is in seconds
            // however fast the states play.
            rt.fadeElapsed += dt;
            if (rt.fadeElapsed >= rt.fadeDuration) {
                rt.state = rt.next;
                // The new state carries on from the time it reached while fading in; starting at 0
                // would make the pose jump.
                rt.time = rt.nextTime;
                rt.next = -1;
            }
        }
        // Transitions are looked at only when no fade is running, so a trigger set during a fade
        // waits for its end. A fade that ended just above allows a new one in this same step.
        if (rt.next < 0) {
            // One transition per update: any-state transitions first, then the state's own.
            float nt = InfoOf(int(li), rt.state, rt.time).normalizedTime;
            for (int pass = 0; pass < 2 && rt.next < 0; ++pass) {
                for (const AnimatorTransition& t : layer.transitions) {
                    bool any = t.from == AnimatorTransition::kAnyState;
                    if ((pass == 0) != any) continue;
                    if (!any && t.from != rt.state) continue;
                    // While a condition stays true, an any-state transition would restart its own
                    // target again and again unless it allows that.
                    if (any && t.to == rt.state && !t.canTransitionToSelf) continue;
                    // Skips targets outside the layer, as `to` is used as an index below.
                    if (t.to < 0 || t.to >= int(layer.states.size())) continue;
                    // `nt` grows past 1 on a looping clip, so an exit time of 0.9 stays passed
                    // from then on rather than once a round.
                    if (t.hasExitTime && nt < t.exitTime) continue;
                    // With neither a condition nor an exit time nothing says when to leave, and
                    // the empty list would hold at once, so it is never taken.
                    if (t.conditions.empty() && !t.hasExitTime) continue;
                    if (!ConditionsHold(t.conditions)) continue;
                    // Triggers are used up only here, once the transition is certain, so a failed
                    // test leaves them set.
                    ConsumeTriggers(t.conditions);
                    StartTransition(rt, t);
                    break;
                }
            }
        }
        // The first layer counts in full whatever its own weight says.
        float layerWeight = li == 0 ? 1.0f : layer.weight;
        const auto& cur = layer.states[size_t(rt.state)];
        // The two entries share the layer's weight: 0.1 s into a 0.4 s fade on a layer of weight
        // 0.8 they get 0.6 and 0.2.
        float fade = rt.next >= 0 && rt.fadeDuration > 0 ? rt.fadeElapsed / rt.fadeDuration : 0.0f;
        pose_.push_back({cur.clip, rt.time, layerWeight * (1.0f - fade), int(li), {}});
        if (rt.next >= 0)
            pose_.push_back(
                {layer.states[size_t(rt.next)].clip, rt.nextTime, layerWeight * fade, int(li), {}});
    }
    GameObject* model = gameObject();
    if (!model) return;
    Skeleton* skeleton = skeleton_.Get(*model);
    // The state machine above has run either way; without `pose` only the bones wait for a later
    // frame.
    if (pose)
        PoseBlender::Apply(*model, pose_, skeleton);
    else
        PoseBlender::TakeOver(skeleton);
}

void Animator::LateUpdate() {
    Advance(Time::deltaTime(), AnimationLod::PoseThisFrame(*gameObject()));
}

} // namespace engine

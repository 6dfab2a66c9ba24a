/*
 * Runs clip playback as a list of states, each with its own time, weight and fade. Play,
 * CrossFade, Blend and PlayQueued pose nothing themselves: they set fields on the states, and
 * Advance, called from LateUpdate, moves times and fades on, ends what is done and hands the
 * weighted clips to PoseBlender. Queued copies live in the same list, marked by queuedClone_;
 * Advance erases them once they end and Stop() erases them at once, so a pointer to one must not
 * be kept past that.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationLod.h"
#include "engine/anim/PoseBlender.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine {

Animation::Animation(const Animation& other)
    : Behaviour(other), clip(other.clip), playAutomatically(other.playAutomatically) {
    // Each state is copied into an object of its own, so the two components play independently.
    // Queued copies are passing playback, not setup, and stay behind.
    for (const auto& s : other.states_)
        if (!s->queuedClone_) states_.push_back(std::make_unique<AnimationState>(*s));
}

void Animation::AddClip(AnimationClip* c, const std::string& stateName) {
    if (!c) return;
    // A known name keeps its state object, with its layer, speed and weight, so pointers from
    // GetState stay valid; only the clip and wrap mode change.
    if (AnimationState* s = GetState(stateName)) {
        s->clip = c;
        s->wrapMode = c->wrapMode();
        return;
    }
    states_.push_back(std::make_unique<AnimationState>(stateName, c));
}

void Animation::RemoveClip(const std::string& stateName) {
    states_.erase(
        std::remove_if(states_.begin(), states_.end(), [&](auto& s) { return s->name == stateName; }),
        states_.end());
}

AnimationState* Animation::GetState(const std::string& stateName) const {
    for (const auto& s : states_)
        if (s->name == stateName) return s.get();
    return nullptr;
}

int Animation::GetClipCount() const {
    return int(std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->queuedClone_; }));
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> out;
    for (const auto& s : states_)
        out.push_back(s.get());
    return out;
}

// Resets the states of `layer`, or of all layers with StopAll, sparing `except`. Copies still
// waiting in the queue keep their place, since waitingInQueue_ is not touched.
void Animation::StopLayer(int layer, const AnimationState* except, PlayMode mode) {
    for (auto& s : states_) {
        if (s.get() == except || (mode == PlayMode::StopSameLayer && s->layer != layer)) continue;
        s->enabled = false;
        s->weight = 0.0f;
        s->time = 0.0f;
        s->fadeRate_ = 0.0f;
    }
}

bool Animation::Play(const std::string& stateName, PlayMode mode) {
    AnimationState* s = GetState(stateName);
    if (!s) {
        Debug::LogWarning("Animation on {}: no state named \"{}\"", gameObject() ? gameObject()->name : "?",
                          stateName);
        return false;
    }
    StopLayer(s->layer, s, mode);
    // A state that is already running keeps its time, so calling Play every frame does not restart
    // it.
    if (!s->enabled) s->time = 0.0f;
    s->enabled = true;
    s->weight = 1.0f;
    // Ends a running fade, which would otherwise pull the weight away from 1 in the next Advance.
    s->fadeRate_ = 0.0f;
    s->waitingInQueue_ = false;
    return true;
}

bool Animation::Play(PlayMode mode) {
    if (!clip) return false;
    // Looks for a state that holds the default clip, whatever its name; without one the clip is
    // added under its own name first.
    for (auto& s : states_)
        if (s->clip == clip && !s->queuedClone_) return Play(s->name, mode);
    AddClip(clip, clip->name);
    return Play(clip->name, mode);
}

void Animation::CrossFade(const std::string& stateName, float fadeLength, PlayMode mode) {
    AnimationState* s = GetState(stateName);
    if (!s) return;
    if (fadeLength <= 0.0f) {
        Play(stateName, mode);
        return;
    }
    for (auto& o : states_) {
        if (o.get() == s || !o->enabled || (mode == PlayMode::StopSameLayer && o->layer != s->layer))
            continue;
        // The rate is that of a full 0 to 1 fade, so 0.5 s gives 2 per second, and a state at
        // weight 0.5 is gone after 0.25 s.
        o->fadeTarget_ = 0.0f;
        o->fadeRate_ = 1.0f / fadeLength;
        o->stopWhenFaded_ = true;
    }
    // Only a stopped state starts from zero; one that is already playing, perhaps half faded out,
    // turns back from its present weight without a jump.
    if (!s->enabled) {
        s->time = 0.0f;
        s->weight = 0.0f;
    }
    s->enabled = true;
    s->fadeTarget_ = 1.0f;
    s->fadeRate_ = 1.0f / fadeLength;
    // Clears the mark left by an earlier fade out, or the state would be stopped on reaching full
    // weight.
    s->stopWhenFaded_ = false;
}

// Fades one state and leaves the others alone, so several can share a layer. A target of zero or
// less also stops the state when it is reached.
void Animation::Blend(const std::string& stateName, float targetWeight, float fadeLength) {
    AnimationState* s = GetState(stateName);
    if (!s) return;
    if (!s->enabled) s->weight = 0.0f;
    s->enabled = true;
    s->fadeTarget_ = targetWeight;
    // With no fade length the rate is so high that one ordinary frame reaches the target: at 0.016
    // s the step is 16000, cut off at the target weight.
    s->fadeRate_ = fadeLength > 0.0f ? 1.0f / fadeLength : 1e6f;
    s->stopWhenFaded_ = targetWeight <= 0.0f;
}

AnimationState* Animation::PlayQueued(const std::string& stateName, QueueMode queue, PlayMode mode) {
    AnimationState* original = GetState(stateName);
    if (!original) {
        Debug::LogWarning("Animation on {}: no state named \"{}\" to queue",
                          gameObject() ? gameObject()->name : "?", stateName);
        return nullptr;
    }
    auto copy = std::make_unique<AnimationState>(*original);
    // The suffix keeps GetState(stateName) on the original; IsPlaying knows it and counts the copy
    // as the state.
    copy->name = stateName + " - Queued Clone";
    copy->queuedClone_ = true;
    copy->time = 0.0f;
    copy->weight = 0.0f;
    copy->enabled = false;
    // The list owns the copy through a unique_ptr, so this pointer holds even when the vector
    // grows.
    AnimationState* raw = copy.get();
    states_.push_back(std::move(copy));
    if (queue == QueueMode::PlayNow) {
        StopLayer(raw->layer, raw, mode);
        raw->enabled = true;
        raw->weight = 1.0f;
    } else {
        raw->waitingInQueue_ = true;
    }
    return raw;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->weight = 0.0f;
        s->time = 0.0f;
        s->waitingInQueue_ = false;
    }
    // Drops queued copies, waiting ones included, so pointers returned by PlayQueued are dead
    // after this.
    states_.erase(std::remove_if(states_.begin(), states_.end(), [](auto& s) { return s->queuedClone_; }),
                  states_.end());
}

void Animation::Stop(const std::string& stateName) {
    for (auto& s : states_) {
        if (s->name != stateName) continue;
        s->enabled = false;
        s->weight = 0.0f;
        s->time = 0.0f;
    }
}

bool Animation::IsPlaying(const std::string& stateName) const {
    for (const auto& s : states_)
        if (s->enabled &&
            (s->name == stateName || (s->queuedClone_ && s->name == stateName + " - Queued Clone")))
            return true;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](auto& s) { return s->enabled; });
}

void Animation::Rewind(const std::string& stateName) {
    if (AnimationState* s = GetState(stateName)) s->time = 0.0f;
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::Advance(float dt, bool pose) {
    // Queued copies start once nothing else plays on their layer.
    for (auto& s : states_) {
        if (!s->waitingInQueue_) continue;
        // A copy enabled here makes its layer busy for the copies after it, so two queued on one
        // layer play one after the other, in the order they were queued.
        bool busy = std::any_of(states_.begin(), states_.end(), [&](auto& o) {
            return o.get() != s.get() && o->enabled && o->layer == s->layer;
        });
        if (!busy) {
            s->waitingInQueue_ = false;
            s->enabled = true;
            s->weight = 1.0f;
        }
    }
    for (auto& s : states_) {
        if (!s->enabled) continue;
        s->time += dt * s->speed;
        if (s->fadeRate_ > 0.0f) {
            float step = s->fadeRate_ * dt;
            // min and max land exactly on the target, which makes the == test below sound: from
            // 0.95 towards 1 with a step of 0.1 the weight becomes 1, not 1.05.
            s->weight = s->weight < s->fadeTarget_ ? std::min(s->fadeTarget_, s->weight + step)
                                                   : std::max(s->fadeTarget_, s->weight - step);
            if (s->weight == s->fadeTarget_) {
                s->fadeRate_ = 0.0f;
                if (s->stopWhenFaded_) {
                    s->enabled = false;
                    s->time = 0.0f;
                }
            }
        }
        // Clips that play once stop at their end; clamped ones hold the last pose.
        if (s->wrapMode == WrapMode::Once && s->length() > 0 && s->time >= s->length()) {
            s->enabled = false;
            s->time = 0.0f;
            s->weight = 0.0f;
        }
        // A clamped copy must end too: it would otherwise hold its last pose forever and keep its
        // layer busy for the rest of the queue.
        if (s->queuedClone_ && s->wrapMode != WrapMode::Loop && s->time >= s->length()) s->enabled = false;
    }
    // Gathered after the fades and endings, so a state that stopped in this step adds nothing.
    // Entries take the clip and its numbers, not the state, so the erase below cannot upset them.
    pose_.clear();
    if (pose)
        for (auto& s : states_)
            if (s->enabled && s->weight > 0.0f)
                pose_.push_back({s->clip, s->time, s->weight, s->layer, s->MaskBones()});
    // Finished queued copies go away.
    states_.erase(
        std::remove_if(states_.begin(), states_.end(),
                       [](auto& s) { return s->queuedClone_ && !s->enabled && !s->waitingInQueue_; }),
        states_.end());
    GameObject* model = gameObject();
    if (!model) return;
    Skeleton* skeleton = skeleton_.Get(*model);
    if (pose)
        PoseBlender::Apply(*model, pose_, skeleton);
    else
        PoseBlender::TakeOver(skeleton);
}

void Animation::LateUpdate() {
    Advance(Time::deltaTime(), AnimationLod::PoseThisFrame(*gameObject()));
}

} // namespace engine

/*
 * Computes animal poses from sine waves and eased ramps instead of stored keyframes. Play picks a
 * row of the clip table, Update advances the clock, and LateUpdate calls Evaluate, which samples
 * the clip and writes the joints. SetPose takes the other path: the caller supplies the time and
 * the pose is applied at once. Poses are offsets from the captured rest placement, so
 * CaptureRestPose has to run before the first Evaluate.
 */
#include "content/models/AnimalRig.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLod.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <iterator>

namespace content {

using namespace engine;

namespace {

struct ClipInfo {
    const char* name;
    float length;
    bool loops;
};

// Row order must match ClipIndex, because Sample compares a row number with those names. Row 0
// must also stay "idle", the clip a new rig starts with. Lengths are in seconds.
constexpr ClipInfo kClips[] = {
    {"idle", 3.0f, true},   {"walk", 1.0f, true}, {"run", 0.55f, true},     {"attack", 0.8f, false},
    {"death", 1.2f, false}, {"stun", 1.0f, true}, {"struggle", 0.5f, true},
};

// Indices into kClips, which Sample switches on.
enum ClipIndex { kIdle, kWalk, kRun, kAttack, kDeath, kStun, kStruggle };

int IndexOf(const std::string& clip) {
    for (size_t i = 0; i < std::size(kClips); ++i)
        if (clip == kClips[i].name) return int(i);
    return -1;
}

const ClipInfo* Info(const std::string& clip) {
    const int i = IndexOf(clip);
    return i < 0 ? nullptr : &kClips[i];
}

glm::quat Euler(float pitch, float yaw, float roll) {
    return glm::quat(glm::radians(glm::vec3(pitch, yaw, roll)));
}

// A joint's rest rotation turned by the pose's angles (most joints of a clip keep their rest).
glm::quat Turned(const glm::quat& rest, const glm::vec3& degrees) {
    // Exact zero means the clip left this joint alone, so the trigonometry can be skipped.
    if (degrees == glm::vec3(0.0f)) return rest;
    // Multiplying on the right turns the joint about its own axes as they stand at rest.
    return rest * Euler(degrees.x, degrees.y, degrees.z);
}

// Eases from 0 to 1 with no jolt at either end: 0.25 gives 0.156 and 0.5 gives 0.5. The clamp
// holds the result at 0 before a ramp and at 1 after it, which the attack and death timings rely
// on.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Offsets from the rest pose for one instant of a clip.
struct Pose {
    std::array<glm::vec3, AnimalRig::JointCount> rotation{}; // pitch, yaw, roll in degrees
    glm::vec3 bodyOffset{0.0f};                              // in units of the leg length
};

// Leg swing (positive: foot forward) and knee bend for a phase in radians.
void Stride(Pose& p, int leg, float phase, float swing, float bend) {
    float s = std::sin(phase);
    // A positive pitch carries the foot backward, hence the minus sign. `leg` runs 0 to 3 as FL,
    // FR, BL, BR, so the Leg and Knee joints must keep that same order in the enum.
    p.rotation[size_t(AnimalRig::LegFL + leg)].x = -swing * s;
    // The knee folds while the foot travels forward, lifting it clear of the ground.
    p.rotation[size_t(AnimalRig::KneeFL + leg)].x = bend * std::max(0.0f, std::cos(phase));
}

Pose Sample(int clip, float t, float length) {
    Pose p;
    const float u = length > 0 ? t / length : 0.0f; // 0..1 (wrapped for loops by the caller)
    // Looping clips use only whole multiples of w, plus fixed shifts, so the pose at u = 1 equals
    // the one at u = 0 and the loop shows no seam.
    const float w = glm::two_pi<float>() * u;
    if (clip == kIdle) {
        p.bodyOffset.y = 0.015f * std::sin(w * 2.0f);
        p.rotation[AnimalRig::Head] = {4.0f * std::sin(w), 14.0f * std::sin(w + 0.7f), 0.0f};
        p.rotation[AnimalRig::Neck].x = -3.0f * std::sin(w * 2.0f);
        p.rotation[AnimalRig::Tail].y = 12.0f * std::sin(w * 3.0f);
    } else if (clip == kWalk) {
        // Diagonal pairs move together.
        Stride(p, 0, w, 24.0f, 30.0f);
        Stride(p, 3, w, 24.0f, 30.0f);
        Stride(p, 1, w + glm::pi<float>(), 24.0f, 30.0f);
        Stride(p, 2, w + glm::pi<float>(), 24.0f, 30.0f);
        // The absolute value lifts the body twice a cycle, at u = 0.25 and 0.75, once for each
        // diagonal pair.
        p.bodyOffset.y = 0.03f * std::abs(std::sin(w));
        p.rotation[AnimalRig::Body].z = 2.0f * std::sin(w);
        p.rotation[AnimalRig::Head].x = 4.0f * std::sin(w * 2.0f);
        p.rotation[AnimalRig::Tail].y = 10.0f * std::sin(w);
    } else if (clip == kRun) {
        // A gallop: the front legs reach together, the hind legs push together half a cycle later.
        Stride(p, 0, w, 45.0f, 55.0f);
        // The shift of 0.35 radians puts this leg about 0.03 s ahead of its partner in a 0.55 s
        // cycle.
        Stride(p, 1, w + 0.35f, 45.0f, 55.0f);
        Stride(p, 2, w + glm::pi<float>(), 42.0f, 50.0f);
        Stride(p, 3, w + glm::pi<float>() + 0.35f, 42.0f, 50.0f);
        p.bodyOffset.y = 0.08f * std::sin(w);
        p.rotation[AnimalRig::Body].x = 7.0f * std::sin(w + glm::half_pi<float>());
        p.rotation[AnimalRig::Neck].x = -6.0f * std::sin(w);
        p.rotation[AnimalRig::Tail].x = -15.0f + 10.0f * std::sin(w);
    } else if (clip == kAttack) {
        // Crouch back, lunge with the head low, recover.
        float crouch = Smooth(u / 0.35f) * (1.0f - Smooth((u - 0.35f) / 0.15f));
        // The crouch builds until u = 0.35 and hands over to the lunge by 0.5; the lunge holds
        // until 0.6 and fades out at 1. In a clip of 0.8 s these are 0.28, 0.4, 0.48 and 0.8 s.
        // Both weights are 0 at the end, so the clip finishes in the rest pose.
        float lunge = Smooth((u - 0.35f) / 0.15f) * (1.0f - Smooth((u - 0.6f) / 0.4f));
        p.bodyOffset.z = -0.15f * crouch + 0.45f * lunge;
        p.bodyOffset.y = -0.12f * crouch + 0.05f * lunge;
        p.rotation[AnimalRig::Body].x = 6.0f * crouch - 8.0f * lunge;
        p.rotation[AnimalRig::Neck].x = 25.0f * lunge;
        p.rotation[AnimalRig::Head].x = 15.0f * lunge;
        for (int leg : {0, 1}) {
            p.rotation[size_t(AnimalRig::LegFL + leg)].x = -35.0f * lunge + 10.0f * crouch;
            p.rotation[size_t(AnimalRig::KneeFL + leg)].x = 40.0f * lunge;
        }
        for (int leg : {2, 3})
            p.rotation[size_t(AnimalRig::LegFL + leg)].x = 20.0f * lunge - 15.0f * crouch;
        p.rotation[AnimalRig::Tail].x = -20.0f * lunge;
    } else if (clip == kDeath) {
        // Falls onto its side and stays there.
        float fall = Smooth(u / 0.7f);
        p.rotation[AnimalRig::Body].z = 88.0f * fall;
        // In leg lengths: with a scale of 0.5 the body sinks by 0.375.
        p.bodyOffset.y = -0.75f * fall;
        p.rotation[AnimalRig::Neck].x = 30.0f * fall;
        p.rotation[AnimalRig::Head].x = 20.0f * fall;
        for (int leg = 0; leg < 4; ++leg) {
            p.rotation[size_t(AnimalRig::LegFL + leg)].x = (leg < 2 ? -20.0f : 20.0f) * fall;
            // The knees start folding at u = 0.6, just before the fall ends at 0.7, and finish
            // with the clip.
            p.rotation[size_t(AnimalRig::KneeFL + leg)].x = 15.0f * Smooth((u - 0.6f) / 0.4f);
        }
        p.rotation[AnimalRig::Tail].x = 30.0f * fall;
    } else if (clip == kStun) {
        p.rotation[AnimalRig::Head] = {10.0f + 5.0f * std::sin(w * 2.0f), 0.0f, 18.0f * std::sin(w)};
        p.rotation[AnimalRig::Body].z = 5.0f * std::sin(w);
        p.bodyOffset.y = -0.06f;
        for (int leg = 0; leg < 4; ++leg)
            p.rotation[size_t(AnimalRig::KneeFL + leg)].x = 12.0f;
    } else if (clip == kStruggle) {
        p.rotation[AnimalRig::Body] = {4.0f * std::sin(w * 2.0f), 10.0f * std::sin(w),
                                       6.0f * std::sin(w * 3.0f)};
        p.rotation[AnimalRig::Head].y = 25.0f * std::sin(w * 2.0f + 1.0f);
        // Steps of 1.3 radians keep the four legs out of time with one another, and w * 2 gives
        // two kicks per cycle.
        for (int leg = 0; leg < 4; ++leg)
            Stride(p, leg, w * 2.0f + float(leg) * 1.3f, 30.0f, 35.0f);
        p.rotation[AnimalRig::Tail].y = 30.0f * std::sin(w * 4.0f);
    }
    return p;
}

} // namespace

const std::vector<std::string>& AnimalRig::ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const ClipInfo& c : kClips)
            n.push_back(c.name);
        return n;
    }();
    return names;
}

void AnimalRig::RegisterClips() {
    for (const ClipInfo& c : kClips)
        AnimationClip::RegisterSkeletonClip(c.name, c.length,
                                            c.loops ? WrapMode::Loop : WrapMode::ClampForever);
}

void AnimalRig::CollectBones(std::vector<Transform*>& out) const {
    // Appends to `out` without clearing it and skips unset joints, so positions in the list need
    // not match the Joint values.
    for (auto& j : joints)
        if (Transform* t = j.get()) out.push_back(t);
}

bool AnimalRig::HasClip(const std::string& clip) {
    return Info(clip) != nullptr;
}

float AnimalRig::ClipLength(const std::string& clip) {
    const ClipInfo* c = Info(clip);
    return c ? c->length : 0.0f;
}

bool AnimalRig::ClipLoops(const std::string& clip) {
    const ClipInfo* c = Info(clip);
    return c && c->loops;
}

float AnimalRig::normalizedTime() const {
    float length = ClipLength(clip_);
    if (length <= 0.0f) return 0.0f;
    float u = time_ / length;
    // A run at 0.66 s is 1.2 cycles in and gives 0.2; an attack at 1.2 s is past its end and gives
    // 1.
    return ClipLoops(clip_) ? u - std::floor(u) : std::min(u, 1.0f);
}

bool AnimalRig::Play(const std::string& clip, bool restart) {
    if (!HasClip(clip)) {
        Debug::LogWarning("AnimalRig on {}: no clip named \"{}\"", gameObject() ? gameObject()->name : "?",
                          clip);
        return false;
    }
    // Asking again for the current clip without `restart` keeps its time, so repeated calls do not
    // freeze it on the first frame.
    if (clip != clip_ || restart) time_ = 0.0f;
    if (clip != clip_) {
        clip_ = clip;
        // clip_ and clipIndex_ must change together: Evaluate poses by the index, while the length
        // and loop lookups go by name.
        clipIndex_ = IndexOf(clip);
    }
    playing = true;
    return true;
}

bool AnimalRig::SetPose(const std::string& clip, float time) {
    // The animation states pose the clip that plays every frame: no need to look it up again.
    if (clip != clip_ && !Play(clip, false)) return false;
    time_ = std::max(0.0f, time);
    // Must come after Play, which sets the flag to true. With it off, Update leaves time_ alone,
    // and a later LateUpdate repeats this same pose.
    playing = false;
    Evaluate();
    return true;
}

// Call it while the model stands unposed: captured in the middle of a clip, the posed joints would
// become the base that later offsets are added to.
void AnimalRig::CaptureRestPose() {
    for (size_t i = 0; i < JointCount; ++i) {
        if (Transform* t = joints[i].get()) {
            restPosition[i] = t->localPosition();
            restRotation[i] = t->localRotation();
        }
    }
}

void AnimalRig::Evaluate() {
    const ClipInfo& info = kClips[size_t(clipIndex_)];
    const float length = info.length;
    float t = time_;
    // time_ itself is never wrapped here, only the local copy: a run at 0.66 s is sampled at 0.11
    // s, and a finished clip at its full length.
    if (info.loops)
        t = length > 0 ? std::fmod(t, length) : 0.0f;
    else
        t = std::min(t, length);
    Pose pose = Sample(clipIndex_, t, length);
    for (size_t i = 0; i < JointCount; ++i) {
        Transform* j = joints[i].get();
        if (!j) continue;
        // Set from rest rather than added to the current rotation, so skipped or repeated calls
        // cannot make the joints drift.
        j->SetLocalRotation(Turned(restRotation[i], pose.rotation[i]));
        glm::vec3 p = restPosition[i];
        // Only the body is shifted; multiplying by scale turns leg lengths into the model's units.
        if (i == Body) p += pose.bodyOffset * scale;
        j->SetLocalPosition(p);
    }
}

void AnimalRig::Update() {
    // The clock runs even on frames where LateUpdate skips the pose, so a distant rig moves in
    // coarser steps but at the right pace.
    if (playing) time_ += Time::deltaTime() * speed;
}

void AnimalRig::LateUpdate() {
    // Playing on its own (no animation state drives it): far rigs are posed less often.
    if (AnimationLod::PoseThisFrame(*gameObject())) Evaluate();
}

} // namespace content

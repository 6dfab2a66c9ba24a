// AnimalRig: poses a built animal model by named procedural clips (idle, walk, run, attack, death,
// stun, struggle). Animation state machines drive it through Play / SetPose; on its own it plays
// the current clip in a loop (death and attack hold or end on their last pose).
#pragma once

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <array>
#include <string>
#include <vector>

namespace content {

class AnimalRig final : public engine::Skeleton {
    KES_COMPONENT(AnimalRig, engine::Skeleton)
public:
    enum Joint {
        Body,
        Neck,
        Head,
        Tail,
        LegFL,
        LegFR,
        LegBL,
        LegBR,
        KneeFL,
        KneeFR,
        KneeBL,
        KneeBR,
        JointCount
    };

    std::array<engine::Ref<engine::Transform>, JointCount> joints;
    // Rest placement of each joint, captured by CaptureRestPose().
    std::array<glm::vec3, JointCount> restPosition{};
    std::array<glm::quat, JointCount> restRotation{};
    // Leg length: walk and run move the body and feet in proportion to it.
    float scale = 0.5f;

    // Clip time advances by deltaTime * speed while playing.
    float speed = 1.0f;
    bool playing = true;

    static const std::vector<std::string>& ClipNames();
    // Registers the rig's clips as skeleton clips, so animation states can name them.
    static void RegisterClips();
    static bool HasClip(const std::string& clip);
    // Seconds of one cycle (or of the whole clip for attack and death).
    static float ClipLength(const std::string& clip);
    // Whether the clip repeats; the others stop on their last pose.
    static bool ClipLoops(const std::string& clip);

    const std::string& clip() const { return clip_; }
    float time() const { return time_; }
    // 0..1 through the clip (looping clips wrap).
    float normalizedTime() const;
    // Switches to `clip` (from its start when it changes or `restart`); unknown clips are refused
    // with a warning and the current one goes on.
    bool Play(const std::string& clip, bool restart = false);
    // Poses the model at `time` seconds into `clip` and stops the automatic advance.
    bool SetPose(const std::string& clip, float time) override;
    void CollectBones(std::vector<engine::Transform*>& out) const override;

    void CaptureRestPose();
    // Applies the current clip and time to the joints.
    void Evaluate();

    void Update() override;
    void LateUpdate() override;

private:
    std::string clip_ = "idle";
    int clipIndex_ = 0; // clip_'s place in the clip table
    float time_ = 0.0f;
};

} // namespace content

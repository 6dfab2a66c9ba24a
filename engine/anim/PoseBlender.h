// PoseBlender: mixes the poses of several clips on one model by layer and weight. Each clip is
// sampled onto the model and read back, then the blend is written; higher layers override lower
// ones by their weight, and a clip with mixing transforms moves only those bones.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Transform.h"

#include <vector>

namespace engine {

class PoseBlender {
public:
    struct Entry {
        const AnimationClip* clip = nullptr;
        float time = 0.0f;
        float weight = 1.0f;
        int layer = 0;
        // Bones the clip may move; empty: all of them.
        std::vector<Transform*> mask;
    };

    // Poses `model`'s bones (its descendants; the bones of its Skeleton when it has one). A
    // skeleton found on the model is switched off, since the blend now drives it.
    static void Apply(GameObject& model, std::vector<Entry> entries);
    // The same with the model's skeleton already found (null: the model has none). `entries` is
    // reordered and may lose its empty entries; callers keep it as a scratch list between frames.
    static void Apply(GameObject& model, std::vector<Entry>& entries, Skeleton* skeleton);
    // Switches a model's skeleton off once the blend drives it (on the frames its pose waits too).
    static void TakeOver(Skeleton* skeleton);
    // The descendants of a transform, itself included when `includeSelf`.
    static void CollectBones(Transform* root, bool includeSelf, std::vector<Transform*>& out);
};

} // namespace engine

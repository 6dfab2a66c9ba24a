/*
 * Blends weighted clips by using the model's own bones as scratch space: each clip is sampled onto
 * them and read back, and the finished mix is written once at the end. Entries are filtered, then
 * sorted by layer. An inner loop averages the clips of one layer, and the outer loop lays that
 * average over the result of the layers below. The skeleton is switched off before sampling
 * starts, and a lone full-weight clip without a mask skips the mixing.
 */
#include "engine/anim/PoseBlender.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void PoseBlender::CollectBones(Transform* root, bool includeSelf, std::vector<Transform*>& out) {
    if (!root) return;
    // Parents are appended before their children, and `out` is not cleared here.
    if (includeSelf) out.push_back(root);
    for (int i = 0; i < root->childCount(); ++i)
        CollectBones(root->GetChild(i), true, out);
}

void PoseBlender::TakeOver(Skeleton* skeleton) {
    if (skeleton && skeleton->enabled()) skeleton->SetEnabled(false);
}

void PoseBlender::Apply(GameObject& model, std::vector<Entry> entries) {
    Apply(model, entries, model.GetComponentInChildren<Skeleton>(true));
}

void PoseBlender::Apply(GameObject& model, std::vector<Entry>& entries, Skeleton* skeleton) {
    // Dropping weights of zero or less also keeps the division by the summed weight below from
    // dividing by zero.
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [](const Entry& e) { return !e.clip || !e.clip->hasSampler() || e.weight <= 0.0f; }),
        entries.end());
    // With nothing to play, the skeleton keeps its enabled state and the bones stay as they are.
    if (entries.empty()) return;
    // Reused between calls: posing runs for every animal every frame.
    thread_local std::vector<Transform*> bones;
    bones.clear();
    TakeOver(skeleton);
    if (skeleton)
        skeleton->CollectBones(bones);
    else
        CollectBones(model.transform(), false, bones);
    if (bones.empty()) return;
    if (entries.size() == 1 && entries[0].weight >= 1.0f && entries[0].mask.empty()) {
        // One clip over every bone at full weight (no fade, no layer above): its pose is the
        // blend, so it is sampled straight onto the model, without reading and writing it back.
        entries[0].clip->SampleAnimation(model, entries[0].time, skeleton);
        return;
    }
    // Brings each layer's entries together, since the loop below treats a run of equal layers as
    // one group. The sort is stable because chained slerps depend on the order of the clips.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.layer < b.layer; });

    const size_t n = bones.size();
    std::vector<Vector3> pos(n), samplePos(n), layerPos(n);
    std::vector<Quaternion> rot(n), sampleRot(n), layerRot(n);
    std::vector<float> layerWeight(n);
    for (size_t i = 0; i < n; ++i) {
        pos[i] = bones[i]->localPosition();
        rot[i] = bones[i]->localRotation();
    }
    // `pos` and `rot` change after each layer, so the starting pose is kept apart for resetting
    // the bones.
    const std::vector<Vector3> basePos = pos;
    const std::vector<Quaternion> baseRot = rot;
    auto inMask = [&](const Entry& e, Transform* bone) {
        if (e.mask.empty()) return true;
        return std::find(e.mask.begin(), e.mask.end(), bone) != e.mask.end();
    };

    size_t k = 0;
    while (k < entries.size()) {
        const int layer = entries[k].layer;
        std::fill(layerWeight.begin(), layerWeight.end(), 0.0f);
        for (; k < entries.size() && entries[k].layer == layer; ++k) {
            const Entry& e = entries[k];
            // Sample from the untouched pose, so a clip that sets only some bones leaves the rest.
            for (size_t i = 0; i < n; ++i) {
                bones[i]->SetLocalPosition(basePos[i]);
                bones[i]->SetLocalRotation(baseRot[i]);
            }
            e.clip->SampleAnimation(model, e.time, skeleton);
            for (size_t i = 0; i < n; ++i) {
                if (!inMask(e, bones[i])) continue;
                samplePos[i] = bones[i]->localPosition();
                sampleRot[i] = bones[i]->localRotation();
                float w = layerWeight[i] + e.weight;
                // A running average: weights 0.5, 0.25 and 0.25 give shares 1, 1/3 and 1/4, so
                // each clip ends up with its own part of the total.
                float share = e.weight / w;
                if (layerWeight[i] == 0.0f) {
                    layerPos[i] = samplePos[i];
                    layerRot[i] = sampleRot[i];
                } else {
                    layerPos[i] = glm::mix(layerPos[i], samplePos[i], share);
                    layerRot[i] = glm::slerp(layerRot[i], sampleRot[i], share);
                }
                layerWeight[i] = w;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            // A layer whose weights add up to 0.3 leaves 70% of the lower result showing; sums
            // above 1 count as 1.
            float w = std::min(1.0f, layerWeight[i]);
            // No clip of this layer moved the bone, so `layerPos` and `layerRot` may still hold a
            // lower layer's values.
            if (w <= 0.0f) continue;
            pos[i] = glm::mix(pos[i], layerPos[i], w);
            rot[i] = glm::slerp(rot[i], layerRot[i], w);
        }
    }
    // The bones still hold the last clip sampled, so all are written, even those outside every
    // mask.
    for (size_t i = 0; i < n; ++i) {
        bones[i]->SetLocalPosition(pos[i]);
        bones[i]->SetLocalRotation(rot[i]);
    }
}

} // namespace engine

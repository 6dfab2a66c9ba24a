/*
 * Checks on every call that the kept skeleton sits on the model or beneath it, and searches afresh
 * when it does not.
 */
#include "engine/anim/SkeletonLink.h"

namespace engine {

Skeleton* SkeletonLink::Get(GameObject& model) {
    if (Skeleton* kept = skeleton_.get()) {
        GameObject* owner = kept->gameObject();
        if (owner == &model || (owner && owner->transform()->IsChildOf(model.transform()))) return kept;
    }
    Skeleton* found = model.GetComponentInChildren<Skeleton>(true);
    skeleton_ = found;
    return found;
}

} // namespace engine

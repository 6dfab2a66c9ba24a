// SkeletonLink: the Skeleton a model's animation drives, searched for once and kept while it is
// still on the model (a copy made from a template searches again: the kept one is the
// template's). A model without one is searched again each time, so one added later is found.
#pragma once

#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class SkeletonLink {
public:
    Skeleton* Get(GameObject& model);

private:
    Ref<Skeleton> skeleton_;
};

} // namespace engine

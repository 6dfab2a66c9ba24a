// Skeleton: a component that poses a model's bones by named clips. Models built by content
// implement it; the animation states and the pose blender drive any model through it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace engine {

class Skeleton : public Behaviour {
    KES_COMPONENT_TYPE(Skeleton, Behaviour)

public:
    static const char* StaticTypeName() { return "Skeleton"; }
    const char* GetTypeName() const override { return "Skeleton"; }

    // The bones a clip moves, in a fixed order.
    virtual void CollectBones(std::vector<Transform*>& out) const = 0;
    // Poses the bones at `time` seconds into `clip` and holds there; false for an unknown clip.
    virtual bool SetPose(const std::string& clip, float time) = 0;
};

} // namespace engine

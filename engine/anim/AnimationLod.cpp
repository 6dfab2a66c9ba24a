/*
 * Spreads pose work over frames: distance and view give a period, and a model is posed when its id
 * plus the frame count divides by it.
 */
#include "engine/anim/AnimationLod.h"

#include "engine/runtime/Time.h"
#include "engine/runtime/Viewpoint.h"

#include <glm/glm.hpp>

namespace engine {

int AnimationLod::Period(float distance, bool inView) {
    if (distance <= kNear) return 1;
    if (!inView || distance > kFar) return 8;
    return distance > kMiddle ? 4 : 2;
}

bool AnimationLod::PoseThisFrame(const GameObject& model) {
    const std::optional<Viewpoint> view = Viewpoint::Current();
    if (!view) return true;
    const Vector3 at = model.transform()->position();
    const float distance = glm::distance(at, view->position);
    if (distance <= kNear) return true;
    // Beyond kFar the period is 8 either way, so the view test is skipped.
    const int period = Period(distance, distance > kFar || view->Sees(at, kBodyRadius));
    // The model's id picks its turn among the frames of a period.
    const uint64_t turn = uint64_t(model.GetInstanceID()) + uint64_t(Time::frameCount());
    return turn % uint64_t(period) == 0;
}

} // namespace engine

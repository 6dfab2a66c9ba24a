/*
 * Moves and resizes a RectTransform towards its targets while the matching flag is set, with steps
 * scaled by frame time.
 */
#include "world/MoveImage.h"

#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace {

template <class V> V Towards(V current, V target, float maxDelta) {
    const V offset = target - current;
    const float distance = glm::length(offset);
    // Landing on the target prevents overshoot: 3 units away with a step of 5 ends exactly there.
    // The zero check keeps the division valid even for a negative step.
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + offset / distance * maxDelta;
}

} // namespace

void MoveImage::Update() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float dt = Time::deltaTime();
    if (onMoving) {
        const Vector3 from(rect->anchoredPosition, 0.0f);
        const Vector3 to = Towards(from, destinationPosition, speed * dt);
        rect->anchoredPosition = Vector2(to.x, to.y);
    }
    if (onScaling) rect->sizeDelta = Towards(rect->sizeDelta, size, scalingSpeed * dt);
}

// RaycastHit: where a ray met a collider.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;

    Transform* transform() const;
    GameObject* gameObject() const;
};

} // namespace engine

// CapsuleCollider: a capsule of full `height` (caps included) along one of the object's axes.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    KES_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    // 0: X, 1: Y, 2: Z.
    int direction = 1;

    ShapeKey shapeKey(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
};

} // namespace engine

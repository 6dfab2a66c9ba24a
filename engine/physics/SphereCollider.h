// SphereCollider: a sphere of `radius` around the collider's centre.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    KES_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;

    ShapeKey shapeKey(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
};

} // namespace engine

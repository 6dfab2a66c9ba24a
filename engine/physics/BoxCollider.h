// BoxCollider: an oriented box of `size` around the collider's centre.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    KES_COMPONENT(BoxCollider, Collider)
public:
    Vector3 size{1.0f};

    ShapeKey shapeKey(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
};

} // namespace engine

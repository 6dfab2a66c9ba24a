#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

Collider::ShapeKey BoxCollider::shapeKey(const Vector3& s) const {
    return {size.x, size.y, size.z, s.x, s.y, s.z, 0.0f, 0.0f};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 half = glm::abs(size * scale) * 0.5f;
    half = glm::max(half, Vector3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps its margin inside the box; thin boxes need a thinner one.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

} // namespace engine

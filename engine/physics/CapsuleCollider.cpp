/*
 * Builds Bullet capsules from a radius, a full height and an axis, scaled by the object. The shape
 * key holds the same inputs that CreateShape reads.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

Collider::ShapeKey CapsuleCollider::shapeKey(const Vector3& s) const {
    return {radius, height, float(direction), s.x, s.y, s.z, 0, 0};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& s) const {
    Vector3 a = glm::abs(s);
    int axis = std::clamp(direction, 0, 2);
    float along = axis == 0 ? a.x : axis == 1 ? a.y : a.z;
    // The larger sideways scale sets the radius, as a capsule stays round. Radius 0.5 and height 2
    // along Y at scale (3, 1, 1) give r 1.5 and h 0, a sphere.
    float across = axis == 0 ? std::max(a.y, a.z) : axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    float r = std::max(1e-4f, radius * across);
    // Bullet's height is that of the cylinder between the caps.
    float h = std::max(0.0f, height * along - 2.0f * r);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
    return std::make_unique<btCapsuleShape>(r, h);
}

} // namespace engine

/*
 * Describes a sphere to Bullet, scaled by its largest axis because a sphere shape cannot stretch
 * unevenly.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

Collider::ShapeKey SphereCollider::shapeKey(const Vector3& s) const {
    return {radius, s.x, s.y, s.z, 0, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& s) const {
    // Radius 0.5 at scale (1, -3, 2) gives 1.5.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::make_unique<btSphereShape>(std::max(1e-4f, radius * scale));
}

} // namespace engine

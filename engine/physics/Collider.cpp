#include "engine/physics/Collider.h"

#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() {
    PhysicsScene::Get();
}

// A copy starts outside the world: its Bullet objects are made when the world first syncs it.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center), enabled_(other.enabled_) {}

Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::isInWorld() const {
    return body_ && body_->inWorld;
}

PhysicsBounds Collider::bounds() const {
    if (!body_ || !body_->object || !body_->shape) return {};
    btVector3 lo, hi;
    body_->shape->getAabb(body_->object->getWorldTransform(), lo, hi);
    return {Vector3(lo.x(), lo.y(), lo.z()), Vector3(hi.x(), hi.y(), hi.z())};
}

} // namespace engine

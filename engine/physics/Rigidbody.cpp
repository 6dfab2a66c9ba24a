/*
 * Holds a body's settings and passes velocities and forces to Bullet. While body_ is set, the
 * Bullet body has the current velocity; before that, values wait in the members until PhysicsWorld
 * builds the body. Changed settings reach a dynamic body at the next sync.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {
btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 ToGlm(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
} // namespace

Rigidbody::Rigidbody() {
    PhysicsScene::Get();
}

// A copy has no simulated body yet; it keeps the original's velocity for when it gets one.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
      useGravity(other.useGravity), isKinematic(other.isKinematic), constraints(other.constraints),
      velocity_(other.velocity()), angularVelocity_(other.angularVelocity()) {}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Position bits stay as they are, and unfreezing clears single frozen rotation axes too.
    constraints = freeze ? (constraints | FreezeRotation) : (constraints & ~FreezeRotation);
}

Vector3 Rigidbody::velocity() const {
    return body_ ? ToGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (body_) body_->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? ToGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
    angularVelocity_ = v;
    if (body_) body_->setAngularVelocity(ToBt(v));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic) return;
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
        // With mass 2, a Force of 10 is passed on as 10 and an Acceleration of 10 as 20, so the
        // body gains 5 or 10 per second.
        Vector3 f = mode == ForceMode::Force ? force : force * m;
        if (body_)
            body_->applyCentralForce(ToBt(f));
        else
            pendingForce_ += f;
        break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
        // setLinearVelocity ignores frozen axes, so the linear factor is applied by hand below;
        // applyCentralForce does that itself.
        Vector3 dv = mode == ForceMode::Impulse ? force / m : force;
        if (body_)
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(dv) * body_->getLinearFactor());
        else
            velocity_ += dv;
        break;
    }
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A dynamic body jumps there at the next sync too, as its position no longer matches
    // writtenPosition.
    transform()->SetPosition(position);
}

} // namespace engine

/*
 * Sizes the character's capsule and turns requested motion into a collision-aware move. SimpleMove
 * builds a displacement from speed and gravity and passes it to Move, which keeps the touch flags,
 * ground state and velocity. That ground state steers the next SimpleMove.
 */
#include "engine/physics/CharacterController.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/runtime/Time.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

Collider::ShapeKey CharacterController::shapeKey(const Vector3& s) const {
    return {radius, height, s.x, s.y, s.z, 0, 0, 0};
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& s) const {
    float r = std::max(1e-4f, radius * std::max(std::fabs(s.x), std::fabs(s.z)));
    // Bullet's height leaves out the caps: height 2 with radius 0.5 gives 1.
    float h = std::max(0.0f, height * std::fabs(s.y) - 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, h);
}

int CharacterController::Move(const Vector3& motion) {
    Vector3 before = transform()->position();
    // Too short a move keeps the old flags and ground state.
    if (glm::length(motion) < minMoveDistance) {
        velocity_ = Vector3(0.0f);
        return flags_;
    }
    flags_ = PhysicsScene::Get().MoveCharacter(*this, motion);
    grounded_ = (flags_ & CollidedBelow) != 0;
    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? (transform()->position() - before) / dt : Vector3(0.0f);
    return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + Physics::gravity().y * dt;
    Vector3 motion(speed.x * dt, fallSpeed_ * dt, speed.z * dt);
    // A grounded character is still pushed down, so Move can find the ground again.
    if (grounded_) motion.y = Physics::gravity().y * dt;
    Move(motion);
    return grounded_;
}

} // namespace engine

// CharacterController: a capsule moved by code, not by forces. Move slides along what it meets,
// and reports whether the capsule stood on ground during the move.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController final : public Collider {
    KES_COMPONENT(CharacterController, Collider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    // Ground steeper than this (degrees) is treated as a wall.
    float slopeLimit = 45.0f;
    // Ledges up to this height are climbed when walking into them.
    float stepOffset = 0.3f;
    // Gap kept between the capsule and what it touches.
    float skinWidth = 0.08f;
    // Moves shorter than this are ignored.
    float minMoveDistance = 0.001f;

    // Moves by `motion` (world units), sliding along walls and ground; returns what was touched.
    int Move(const Vector3& motion);
    // Move at `speed` units per second over the frame, with gravity as in the engine's convention.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    // Velocity of the last move.
    Vector3 velocity() const { return velocity_; }

    ShapeKey shapeKey(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;

private:
    bool grounded_ = false;
    int flags_ = CollidedNone;
    Vector3 velocity_{0.0f};
    float fallSpeed_ = 0.0f;
};

} // namespace engine

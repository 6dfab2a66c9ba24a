// Collider: the shape of an object for the physics world; triggers report overlaps instead of
// colliding. Concrete shapes derive from it; the world builds their Bullet objects lazily.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ShapeKey.h"

#include <array>
#include <memory>

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderBody;

// World-space axis-aligned box.
struct PhysicsBounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Collider : public Component {
    KES_COMPONENT_TYPE(Collider, Component)

public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    static const char* StaticTypeName() { return "Collider"; }
    const char* GetTypeName() const override { return "Collider"; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // A trigger reports OnTriggerEnter/Exit instead of pushing other bodies.
    bool isTrigger = false;
    // Offset of the shape in the object's own space.
    Vector3 center{0.0f};

    // The rigid body this collider moves with: on its object or on an ancestor.
    Rigidbody* attachedRigidbody() const;
    // World bounds as last placed in the physics world (empty until the first step or query).
    PhysicsBounds bounds() const;
    // True while the collider takes part in the world (enabled, on an active object).
    bool isInWorld() const;

    // The world compares keys to notice a change of shape (size, radius, scale) and rebuild.
    using ShapeKey = engine::ShapeKey;
    virtual ShapeKey shapeKey(const Vector3& lossyScale) const = 0;
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const = 0;
    // Where the shape's Bullet origin sits, in the object's space (terrains offset theirs).
    virtual Vector3 shapeOrigin(const Vector3& lossyScale) const { return center * lossyScale; }

    // The world's Bullet state of this collider (null outside a running scene); for the world.
    ColliderBody* physicsBody() const { return body_.get(); }

private:
    friend class PhysicsWorld;
    bool enabled_ = true;
    std::unique_ptr<ColliderBody> body_;
    size_t worldIndex_ = size_t(-1);
};

} // namespace engine

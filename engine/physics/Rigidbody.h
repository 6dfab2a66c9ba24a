// Rigidbody: puts its object under the physics simulation. The body takes the first solid
// collider of its object as its shape; the simulation writes position and rotation back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class btRigidBody;

namespace engine {

enum class ForceMode {
    Force,         // mass-dependent, over the step
    Acceleration,  // mass-independent, over the step
    Impulse,       // mass-dependent, at once
    VelocityChange // mass-independent, at once
};

// Axes the simulation may not move or turn the body about.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
    KES_COMPONENT(Rigidbody, Component)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Kinematic bodies follow their transform and push dynamic ones, but nothing pushes them.
    bool isKinematic = false;
    int constraints = FreezeNone;

    bool freezeRotation() const { return (constraints & FreezeRotation) == FreezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& v);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Kinematic bodies: where to be after the next step.
    void MovePosition(const Vector3& position);

    // True once the world has made the simulated body (the object has a solid collider).
    bool isSimulated() const { return body_ != nullptr; }

private:
    friend class PhysicsWorld;
    // Until the body exists, velocity and forces wait here and are handed over when it is made.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    Vector3 pendingForce_{0.0f};
    btRigidBody* body_ = nullptr;
};

} // namespace engine

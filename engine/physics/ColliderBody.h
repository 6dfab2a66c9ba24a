// ColliderBody: the Bullet side of one collider, owned by the collider and managed by the
// physics world only. Kinematic and dynamic kinds own a btRigidBody.
#pragma once

#include "engine/core/Transform.h"
#include "engine/physics/ShapeKey.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class Rigidbody;

// Static: never moves by itself. Follower: follows its transform (child colliders of a body,
// character controllers). Kinematic and Dynamic: the shape of a Rigidbody.
enum class BodyKind { Static, Follower, Kinematic, Dynamic };

struct ColliderBody {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    ShapeKey key{};
    BodyKind kind = BodyKind::Static;
    float mass = 0.0f;
    bool inWorld = false;
    Rigidbody* rigidbody = nullptr; // the body this collider is the shape of
    uint64_t ownerKey = 0;          // colliders of one owner never touch each other
    btTransform placed = btTransform::getIdentity();
    Vector3 writtenPosition{0.0f};
    Quaternion writtenRotation{1, 0, 0, 0};
    // What the last sync saw: the newest change stamp of the transform and its ancestors, the
    // world's structure revision, and the lossy scale the shape was made for. While they hold, a
    // static, following or kinematic collider is as Bullet has it and the sync skips it.
    uint64_t syncedStamp = 0;
    uint64_t syncedStructure = 0;
    Vector3 scale{1.0f};
};

} // namespace engine

// PhysicsWorldImpl: the Bullet objects behind PhysicsWorld, and the conversions its parts share (world and
// sync, contacts, queries, character motion). Only the physics module's sources include it.
#pragma once

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine {

namespace physics_detail {

// Contact points closer than this count as touching (Bullet keeps points a little apart too).
inline constexpr float kTouchDistance = 0.01f;
// Overlap a character controller tolerates before it pushes itself out.
inline constexpr float kPenetrationSlop = 0.02f;

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToGlm(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToGlm(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

inline Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

inline bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

inline Handle HandleFromKey(uint64_t key) {
    return Handle{uint32_t(key >> 32), uint32_t(key & 0xffffffffu)};
}

} // namespace physics_detail

using namespace physics_detail;

// Colliders of one object, or of one rigid body and its children, never collide with each other.
// Two solid colliders of which neither is a dynamic body are not worked out either: nothing moves
// from their contact and no collision is reported for it (see ReportContacts), yet a moving
// character's capsule against the terrain's triangles cost more than anything else in a step.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        Collider* ca = ColliderOf(a);
        Collider* cb = ColliderOf(b);
        if (!ca || !cb || !ca->physicsBody() || !cb->physicsBody()) return false;
        if (!ca->isTrigger && !cb->isTrigger && ca->physicsBody()->kind != BodyKind::Dynamic &&
            cb->physicsBody()->kind != BodyKind::Dynamic)
            return false;
        return ca->physicsBody()->ownerKey != cb->physicsBody()->ownerKey;
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b);
    }
};

struct PhysicsWorldImpl {
    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

} // namespace engine

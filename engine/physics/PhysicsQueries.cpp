// PhysicsWorld, queries: ray casts, sphere tests and ignored collider pairs.
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/runtime/Guarded.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool PassesFilter(const btCollisionObject* o, int layerMask, bool hitTriggers) {
    Collider* c = ColliderOf(o);
    if (!c) return false;
    // The layer number selects one bit: layer 2 tests bit value 4, which DefaultRaycastLayers has
    // cleared.
    if (!(layerMask & (1 << c->gameObject()->layer()))) return false;
    return hitTriggers || !c->isTrigger;
}

bool HitsTriggers(QueryTriggerInteraction q) {
    // The global switch counts only for UseGlobal; Collide overrides it, and any other value
    // leaves triggers out.
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// A ray query over `Base` (nearest hit or all hits) with the layer and trigger filter; hits on a
// surface seen from behind (a ray leaving a shape it started in) are skipped.
template <class Base> struct FilteredRay final : Base {
    FilteredRay(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : Base(from, to), layerMask(mask), hitTriggers(triggers) {}
    int layerMask;
    bool hitTriggers;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PassesFilter(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A local normal is a direction, so it takes the object's rotation but not its position.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A normal along the ray marks a back face: a ray going +X out of a box meets a far side
        // whose normal is also +X. Returning the current fraction unchanged lets the ray go on to
        // surfaces behind it.
        if (n.dot(this->m_rayToWorld - this->m_rayFromWorld) > 0) return this->m_closestHitFraction;
        return Base::addSingleResult(r, normalInWorldSpace);
    }
};
using RayCallback = FilteredRay<btCollisionWorld::ClosestRayResultCallback>;
using AllRayCallback = FilteredRay<btCollisionWorld::AllHitsRayResultCallback>;

// Collects the colliders that a probe shape touches. Bullet reports contact points, not objects,
// so this turns them into a list without repeats.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(int mask, bool triggers, bool first)
        : layerMask(mask), hitTriggers(triggers), firstOnly(first) {}
    int layerMask;
    bool hitTriggers;
    bool firstOnly;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once one collider is known, firstOnly turns away the remaining objects before their
        // costly shape test.
        if (firstOnly && !found.empty()) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o->getUserPointer() != nullptr && PassesFilter(o, layerMask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance means the shapes are near but apart; exactly zero counts as
        // touching.
        if (cp.getDistance() > 0) return 0;
        Collider* c = ColliderOf(a->getCollisionObject());
        // Bullet may pass the probe as either side. The probe has no collider, so the side that
        // has one is the object found.
        if (!c) c = ColliderOf(b->getCollisionObject());
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

RaycastHit HitOf(const btCollisionObject* o, const btVector3& point, const btVector3& normal,
                 float distance) {
    RaycastHit hit;
    hit.point = ToGlm(point);
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = distance;
    hit.collider = ColliderOf(o);
    return hit;
}

} // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (needsSync_) Sync();
    float len = glm::length(direction);
    // A zero direction cannot be normalised. The negated comparison also turns away a NaN
    // distance, which a plain test for <= 0 would let through.
    if (len <= 0.0f || !(maxDistance > 0.0f)) return false;
    maxDistance = std::min(maxDistance, Physics::kMaxRayDistance);
    // With a unit direction the ray is exactly maxDistance long, so a hit fraction converts
    // straight to world units: 0.2 of a 50 unit ray is a distance of 10.
    Vector3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, layerMask, HitsTriggers(triggers));
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    // On a miss the caller's hit is left as it was, so only the return value tells whether it is
    // filled.
    if (hit)
        *hit = HitOf(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                     maxDistance * float(cb.m_closestHitFraction));
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    if (needsSync_) Sync();
    std::vector<RaycastHit> out;
    float len = glm::length(direction);
    if (len <= 0.0f || !(maxDistance > 0.0f)) return out;
    maxDistance = std::min(maxDistance, Physics::kMaxRayDistance);
    Vector3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    AllRayCallback cb(from, to, layerMask, HitsTriggers(triggers));
    impl_->world.rayTest(from, to, cb);
    // Bullet fills these arrays in step, so one index describes one hit.
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
        out.push_back(HitOf(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i],
                            maxDistance * float(cb.m_hitFractions[i])));
    // Bullet reports hits in the order it visits objects, not by distance. The stable sort keeps
    // that order for hits equally far away.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers, bool firstOnly) {
    if (needsSync_) Sync();
    // Rejects negative and NaN radii. Zero is allowed and raised to a tiny sphere below, so it
    // works as a point test.
    if (!(radius >= 0.0f)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world; contactTest takes it directly, so there is nothing to
    // remove afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback cb(layerMask, HitsTriggers(triggers), firstOnly);
    impl_->world.contactTest(&probe, cb);
    // The list is a member of the callback, which a plain return would copy.
    return std::move(cb.found);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    PairKey key = KeyOf(a, b);
    // The set remembers the choice by key, even while one of the colliders has no Bullet object to
    // tell.
    if (ignore)
        ignored_.insert(key);
    else
        ignored_.erase(key);
    if (a->physicsBody() && b->physicsBody() && a->physicsBody()->object && b->physicsBody()->object) {
        // Set on both objects, because checkCollideWith reads the list of the object it is called
        // on. A character's sweep asks its own object, whichever argument that was here.
        a->physicsBody()->object->setIgnoreCollisionCheck(b->physicsBody()->object.get(), ignore);
        b->physicsBody()->object->setIgnoreCollisionCheck(a->physicsBody()->object.get(), ignore);
        // Drop the pair's contacts now, so it stops touching at the next step.
        btBroadphaseProxy* pa = a->physicsBody()->object->getBroadphaseHandle();
        // A proxy is null while its object is outside the world; such a pair has no cached
        // contacts to drop.
        btBroadphaseProxy* pb = b->physicsBody()->object->getBroadphaseHandle();
        if (ignore && pa && pb)
            impl_->broadphase.getOverlappingPairCache()->removeOverlappingPair(pa, pb, &impl_->dispatcher);
    }
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    // A null collider is never part of an ignored pair, so the answer is false.
    return a && b && ignored_.count(KeyOf(a, b)) > 0;
}

} // namespace engine

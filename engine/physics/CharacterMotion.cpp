// PhysicsWorld, character motion: CharacterController::Move collides and slides.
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

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), dir_(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == self_) return false;
        Collider* c = ColliderOf(o);
        if (!c || c->isTrigger || !c->physicsBody()) return false;
        Collider* me = ColliderOf(self_);
        if (me && me->physicsBody() && me->physicsBody()->ownerKey == c->physicsBody()->ownerKey)
            return false;
        return self_->checkCollideWith(o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule is already moving away from do not stop it.
        if (n.dot(dir_) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* self_;
    btVector3 dir_;
};

struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    explicit PenetrationCallback(const btCollisionObject* self) : self_(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == self_) return false;
        Collider* c = ColliderOf(o);
        if (!c || c->isTrigger || !c->physicsBody()) return false;
        Collider* me = ColliderOf(self_);
        if (me && me->physicsBody() && me->physicsBody()->ownerKey == c->physicsBody()->ownerKey)
            return false;
        return self_->checkCollideWith(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Shallow overlaps are the shapes' collision margins meeting, not penetration.
        if (cp.getDistance() >= -kPenetrationSlop) return 0;
        // Push the capsule out along the contact normal; the deepest contact wins.
        btVector3 n = a->getCollisionObject() == self_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        btVector3 push = n * (-cp.getDistance() - kPenetrationSlop * 0.5f);
        if (push.length2() > best.length2()) best = push;
        return 0;
    }
    const btCollisionObject* self_;
    btVector3 best{0, 0, 0};
};

} // namespace

int PhysicsWorld::MoveCharacter(CharacterController& cc, const Vector3& motion) {
    if (needsSync_) Sync();
    ColliderBody* b = cc.body_.get();
    if (!b || !b->object || !b->inWorld) {
        // Not in a world (inactive, disabled, template): move without collisions.
        cc.transform()->SetPosition(cc.transform()->position() + motion);
        return CollidedNone;
    }
    Transform* t = cc.transform();
    Vector3 scale = t->lossyScale();
    const float radius = cc.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float height = std::max(cc.height * std::fabs(scale.y), 2.0f * radius);
    const float skin = std::clamp(cc.skinWidth, 0.001f, radius * 0.5f);
    // Gap left between the capsule and what stopped it, so the next sweep starts clear of it.
    const float clearance = std::clamp(skin * 0.25f, 0.005f, 0.02f);
    btCapsuleShape sweepShape(radius, std::max(0.0f, height - 2.0f * radius));
    const float cosSlope = std::cos(cc.slopeLimit * Mathf::Deg2Rad);

    btCollisionObject* self = b->object.get();
    Vector3 pos = t->position() + t->rotation() * cc.shapeOrigin(scale);
    const btQuaternion upright = btQuaternion::getIdentity();
    int flags = CollidedNone;

    auto slide = [&](Vector3 remaining, bool vertical) {
        for (int iteration = 0; iteration < 5; ++iteration) {
            float len = glm::length(remaining);
            if (len < 1e-5f) return;
            btTransform from(upright, ToBt(pos)), to(upright, ToBt(pos + remaining));
            SweepCallback sweep(self, from.getOrigin(), to.getOrigin());
            impl_->world.convexSweepTest(&sweepShape, from, to, sweep, 0.0f);
            if (!sweep.hasHit()) {
                pos += remaining;
                return;
            }
            float f = float(sweep.m_closestHitFraction);
            Vector3 n = glm::normalize(ToGlm(sweep.m_hitNormalWorld));
            // Step back from the contact along the normal, which loses no motion along a wall; off
            // walkable ground straight up, so standing on a slope does not creep downhill.
            pos += remaining * f + (n.y >= cosSlope ? Vector3(0.0f, clearance / n.y, 0.0f) : n * clearance);
            if (n.y >= cosSlope) {
                flags |= CollidedBelow;
            } else if (n.y < -0.5f) {
                flags |= CollidedAbove;
            } else {
                flags |= CollidedSides;
                // Too steep to walk: treat as a wall, so horizontal motion does not climb it.
                if (!vertical && n.y > 0.0f) {
                    n.y = 0.0f;
                    if (glm::length(n) > 1e-5f) n = glm::normalize(n);
                }
            }
            remaining = remaining * (1.0f - f);
            if (!vertical && n.y >= cosSlope) {
                // Walking up or down walkable ground keeps the full horizontal step.
                remaining.y = -(n.x * remaining.x + n.z * remaining.z) / n.y;
            } else {
                remaining -= n * glm::dot(remaining, n);
            }
            if (vertical) {
                // Resting on walkable ground ends the fall; sliding goes on down steep slopes.
                if (n.y >= cosSlope) return;
            }
        }
    };

    Vector3 horizontal(motion.x, 0.0f, motion.z);
    Vector3 vertical(0.0f, motion.y, 0.0f);
    slide(horizontal, false);
    slide(vertical, true);
    // A downward probe by the skin keeps the grounded flag while standing still on the ground.
    if (!(flags & CollidedBelow) && motion.y <= 0.0f) {
        btTransform from(upright, ToBt(pos)), to(upright, ToBt(pos - Vector3(0, skin * 2.0f, 0)));
        SweepCallback probe(self, from.getOrigin(), to.getOrigin());
        impl_->world.convexSweepTest(&sweepShape, from, to, probe, 0.0f);
        if (probe.hasHit() && probe.m_hitNormalWorld.y() >= cosSlope) flags |= CollidedBelow;
    }

    // Push out of anything the capsule ended up inside (moving bodies, rounding).
    for (int iteration = 0; iteration < 4; ++iteration) {
        self->setWorldTransform(btTransform(upright, ToBt(pos)));
        PenetrationCallback pen(self);
        impl_->world.contactTest(self, pen);
        if (pen.best.length2() < 1e-8) break;
        pos += ToGlm(pen.best);
        if (pen.best.normalized().y() >= cosSlope) flags |= CollidedBelow;
    }

    btTransform placed(upright, ToBt(pos));
    self->setWorldTransform(placed);
    self->setInterpolationWorldTransform(placed);
    impl_->world.updateSingleAabb(self);
    b->placed = placed;
    t->SetPosition(pos - t->rotation() * cc.shapeOrigin(scale));
    return flags;
}

} // namespace engine

/*
 * Keeps a Bullet dynamics world in step with the colliders and rigidbodies of runtime scenes.
 * Component events register colliders; Sync builds or updates Bullet objects for enabled colliders
 * on active objects, and FixedStep runs Sync, one simulation step, the write-back to transforms
 * and the contact report, in that order. structure_ counts changes that can alter another
 * collider's role, and ignored_ holds pairs by handle key, so they outlast rebuilt Bullet objects.
 */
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
#include <cassert>
#include <cmath>

namespace engine {

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity_));
}

// Takes the Bullet objects out while the world in impl_ still exists, and resets worldIndex_ so
// that a later Unregister of the same collider returns at once.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        RemoveFromWorld(c);
        c->body_.reset();
        c->worldIndex_ = size_t(-1);
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    PhysicsWorld* world = GetIfPresent();
    assert(world && "the physics subsystem is not installed");
    return *world;
}

PhysicsWorld* PhysicsWorld::GetIfPresent() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
}

// Puts the smaller key first, so that (a, b) and (b, a) name one pair: keys 9 and 4 give {4, 9} in
// either order.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider* a, const Collider* b) {
    uint64_t ka = a->handle().Key(), kb = b->handle().Key();
    return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

void PhysicsWorld::ComponentAdded(Component* component) {
    if (auto* c = ComponentCast<Collider>(component)) {
        if (c->gameObject()->scene() && c->gameObject()->scene()->isRuntime()) Register(c);
    } else if (ComponentCast<Rigidbody>(component)) {
        needsSync_ = true;
        ++structure_;
    }
}

void PhysicsWorld::ComponentRemoved(Component* component) {
    if (auto* c = ComponentCast<Collider>(component)) {
        Unregister(c);
    } else if (auto* rb = ComponentCast<Rigidbody>(component)) {
        // Its collider goes back to being a plain (static or following) collider at the next sync.
        // Only a collider on the body's own object is ever its shape, so only those are looked at.
        for (Collider* other : rb->gameObject()->GetComponents<Collider>())
            if (other->physicsBody() && other->physicsBody()->rigidbody == rb) {
                // While the link to rb is still set, RemoveFromWorld copies the body's velocities
                // into it; clearing the link first would lose them.
                RemoveFromWorld(other);
                other->physicsBody()->object.reset();
                other->physicsBody()->rigidbody = nullptr;
            }
        rb->body_ = nullptr;
        needsSync_ = true;
        ++structure_;
    }
}

void PhysicsWorld::Register(Collider* c) {
    if (c->worldIndex_ != size_t(-1)) return;
    c->worldIndex_ = colliders_.size();
    colliders_.push_back(c);
    c->body_ = std::make_unique<ColliderBody>();
    needsSync_ = true;
    ++structure_;
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->worldIndex_ == size_t(-1)) return;
    ++structure_;
    // Must come before the pairs are erased: RemoveFromWorld walks ignored_ to find the partners
    // whose ignore lists still name this object.
    RemoveFromWorld(c);
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        uint64_t k = c->handle().Key();
        it = (it->first == k || it->second == k) ? ignored_.erase(it) : std::next(it);
    }
    // Fills the gap with the last entry: with 4 colliders, removing index 1 moves index 3 into
    // slot 1. If c is itself last, its own index is written back, so worldIndex_ is cleared
    // afterwards.
    size_t i = c->worldIndex_;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    c->worldIndex_ = size_t(-1);
    c->body_.reset();
}

void PhysicsWorld::RemoveFromWorld(Collider* c) {
    ColliderBody* b = c->body_.get();
    if (!b || !b->object) return;
    if (b->inWorld) {
        // Others may hold this object in their ignore lists; take it out so a later object at the
        // same address is not ignored by mistake.
        for (const PairKey& k : ignored_) {
            uint64_t self = c->handle().Key();
            if (k.first != self && k.second != self) continue;
            auto* other = static_cast<Collider*>(
                ObjectRegistry::Resolve(HandleFromKey(k.first == self ? k.second : k.first)));
            if (other && other->physicsBody() && other->physicsBody()->object)
                other->physicsBody()->object->setIgnoreCollisionCheck(b->object.get(), false);
        }
        if (auto* rigid = btRigidBody::upcast(b->object.get()))
            impl_->world.removeRigidBody(rigid);
        else
            impl_->world.removeCollisionObject(b->object.get());
        b->inWorld = false;
    }
    // Saves the velocities before the body goes, since BuildBody starts the next one from them: a
    // body rebuilt for a new shape keeps moving. Comparing body_ leaves alone a Rigidbody that
    // points at another body.
    if (b->rigidbody && b->rigidbody->body_ == b->object.get()) {
        auto* rigid = btRigidBody::upcast(b->object.get());
        b->rigidbody->velocity_ = ToGlm(rigid->getLinearVelocity());
        b->rigidbody->angularVelocity_ = ToGlm(rigid->getAngularVelocity());
        b->rigidbody->body_ = nullptr;
    }
    b->object.reset();
}

// ---------------------------------------------------------------- sync

namespace {

// The first enabled solid collider of the object is the shape of its rigid body.
Collider* PrimaryCollider(GameObject* go) {
    // Component order decides. Triggers, disabled colliders and character controllers are passed
    // over, so disabling the first solid collider hands the body to the next.
    for (auto& comp : go->components()) {
        auto* c = ComponentCast<Collider>(comp.get());
        if (c && c->enabled() && !c->isTrigger && !ComponentCast<CharacterController>(c)) return c;
    }
    return nullptr;
}

// Character controllers stay upright whatever their object's rotation.
btTransform PlacementOf(const Collider& c) {
    Transform* t = c.transform();
    Vector3 scale = t->lossyScale();
    Quaternion rot = t->rotation();
    Vector3 origin = t->position() + rot * c.shapeOrigin(scale);
    if (ComponentCast<CharacterController>(&c)) return btTransform(btQuaternion::getIdentity(), ToBt(origin));
    return btTransform(ToBt(rot), ToBt(origin));
}

// Runs when a dynamic body is built and at each later sync, so edits to the Rigidbody's public
// fields reach Bullet without setters.
void ApplyBodySettings(btRigidBody& body, const Rigidbody& rb, const Vector3& gravity) {
    // Bullet multiplies velocity by pow(1 - damping, dt), so this makes it exp(-d * dt). Drag 1
    // gives damping 0.632, and a step of 0.02 s keeps about 98% of the speed; negative drag counts
    // as 0.
    auto damp = [](float d) { return btScalar(1.0f - std::exp(-std::max(0.0f, d))); };
    body.setDamping(damp(rb.drag), damp(rb.angularDrag));
    int k = rb.constraints;
    body.setLinearFactor(
        btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        // Without this flag Bullet would put the world's gravity on the body when it is added or
        // when the world's gravity changes, overwriting the zero set here.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

} // namespace

void PhysicsWorld::Sync() {
    fullSyncs_ = 0;
    for (Collider* c : colliders_)
        SyncCollider(c);
    needsSync_ = false;
}

void PhysicsWorld::SyncCollider(Collider* c) {
    ColliderBody& b = *c->body_;
    GameObject* go = c->gameObject();
    if (!c->enabled() || !go->activeInHierarchy()) {
        if (b.inWorld) ++structure_; // a body's primary collider may be another one now
        RemoveFromWorld(c);
        return;
    }
    // Most colliders are trees and rocks that never move: when nothing they depend on changed since
    // the last sync, Bullet already has them right. Dynamic bodies always take the full path (their
    // settings and game-code moves are applied every step).
    if (b.object && b.inWorld && b.kind != BodyKind::Dynamic && b.syncedStructure == structure_ &&
        c->transform()->hierarchyChangeStamp() <= b.syncedStamp && c->shapeKey(b.scale) == b.key &&
        (b.kind != BodyKind::Kinematic || (b.rigidbody && b.rigidbody->isKinematic)))
        return;
    // A collider coming back into the world (or leaving it) may change which collider is a body's
    // shape; a new one was counted when it registered.
    const bool wasInWorld = b.inWorld, hadObject = b.object != nullptr;
    ++fullSyncs_;
    FullSync(c);
    if (hadObject && b.inWorld != wasInWorld) ++structure_;
    // Taken after structure_ may have grown, so the collider's own change does not make it stale.
    // Colliders handled earlier in the loop hold the older count and resolve again at the next
    // sync.
    b.syncedStamp = c->transform()->hierarchyChangeStamp();
    b.syncedStructure = structure_;
}

// Works out the collider's role, then rebuilds its Bullet object or updates it in place. With a
// non-kinematic Rigidbody and two enabled solid boxes on one object, the first box becomes the
// Dynamic body and the second does not.
void PhysicsWorld::FullSync(Collider* c) {
    ColliderBody& b = *c->body_;
    GameObject* go = c->gameObject();
    Rigidbody* own = go->GetComponent<Rigidbody>();
    Rigidbody* attached = c->attachedRigidbody();
    BodyKind kind = BodyKind::Static;
    Rigidbody* bodyOf = nullptr;
    if (own && PrimaryCollider(go) == c) {
        kind = own->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        bodyOf = own;
    } else if (attached || ComponentCast<CharacterController>(c)) {
        kind = BodyKind::Follower;
    }
    Vector3 scale = c->transform()->lossyScale();
    b.scale = scale;
    Collider::ShapeKey key = c->shapeKey(scale);
    // Bullet treats mass 0 as immovable, so a dynamic body gets at least 0.0001; the other kinds
    // get 0.
    float mass = kind == BodyKind::Dynamic ? std::max(own->mass, 1e-4f) : 0.0f;
    b.ownerKey = attached ? attached->gameObject()->handle().Key() : go->handle().Key();
    // A change of shape, kind, mass or rigidbody needs a new object. A collider whose CreateShape
    // returned null has no object, so it tries again at each sync while enabled and active.
    if (!b.object || key != b.key || kind != b.kind || mass != b.mass || bodyOf != b.rigidbody) {
        b.key = key;
        b.kind = kind;
        b.mass = mass;
        b.rigidbody = bodyOf;
        BuildBody(c);
        return;
    }
    if (kind == BodyKind::Dynamic) {
        auto* rigid = btRigidBody::upcast(b.object.get());
        ApplyBodySettings(*rigid, *own, gravity_);
        Transform* t = c->transform();
        // Game code moved the object since the last write-back: the body jumps there.
        if (t->position() != b.writtenPosition || t->rotation() != b.writtenRotation) {
            btTransform placed = PlacementOf(*c);
            rigid->setWorldTransform(placed);
            rigid->setInterpolationWorldTransform(placed);
            // Without this the broadphase keeps the box of the old place until the next step, and
            // a Bullet ray test before then could miss the body.
            impl_->world.updateSingleAabb(rigid);
            b.placed = placed;
            b.writtenPosition = t->position();
            b.writtenRotation = t->rotation();
        }
        return;
    }
    btTransform placed = PlacementOf(*c);
    if (!SameTransform(placed, b.placed)) {
        b.object->setWorldTransform(placed);
        b.object->setInterpolationWorldTransform(placed);
        impl_->world.updateSingleAabb(b.object.get());
        b.placed = placed;
    }
}

void PhysicsWorld::BuildBody(Collider* c) {
    ColliderBody& b = *c->body_;
    // The old object points at the old shape, so it must go before b.shape is replaced.
    RemoveFromWorld(c);
    Vector3 scale = c->transform()->lossyScale();
    b.shape = c->CreateShape(scale);
    if (!b.shape) return;
    btTransform placed = PlacementOf(*c);
    int flags = 0;
    if (b.kind == BodyKind::Dynamic || b.kind == BodyKind::Kinematic) {
        btVector3 inertia(0, 0, 0);
        if (b.kind == BodyKind::Dynamic) b.shape->calculateLocalInertia(b.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.shape.get(), inertia);
        info.m_startWorldTransform = placed;
        info.m_friction = 0.6f;
        info.m_restitution = 0.0f;
        auto body = std::make_unique<btRigidBody>(info);
        Rigidbody& rb = *b.rigidbody;
        if (b.kind == BodyKind::Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            // Must precede the pending force, because applyCentralForce scales by the linear
            // factor set here.
            ApplyBodySettings(*body, rb, gravity_);
            body->setLinearVelocity(ToBt(rb.velocity_));
            body->setAngularVelocity(ToBt(rb.angularVelocity_));
            if (rb.pendingForce_ != Vector3(0.0f)) body->applyCentralForce(ToBt(rb.pendingForce_));
        }
        // Cleared for kinematic bodies too, whose waiting force is dropped, and so that a later
        // rebuild does not apply it twice.
        rb.pendingForce_ = Vector3(0.0f);
        rb.body_ = body.get();
        b.object = std::move(body);
    } else {
        b.object = std::make_unique<btCollisionObject>();
        b.object->setCollisionShape(b.shape.get());
        b.object->setWorldTransform(placed);
        b.object->setInterpolationWorldTransform(placed);
        b.object->setFriction(0.6f);
        flags |= b.kind == BodyKind::Follower ? btCollisionObject::CF_KINEMATIC_OBJECT
                                              : btCollisionObject::CF_STATIC_OBJECT;
    }
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(b.object->getCollisionFlags() | flags);
    // Keeps bodies from falling asleep, as setting a velocity or applying a force in Bullet does
    // not wake one.
    b.object->setActivationState(DISABLE_DEACTIVATION);
    b.object->setUserPointer(c);
    b.placed = placed;
    b.writtenPosition = c->transform()->position();
    b.writtenRotation = c->transform()->rotation();

    const bool isStatic = b.kind == BodyKind::Static;
    const int group = isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    // All bits but the static one. Bullet's broadphase wants both sides to accept a pair, so two
    // static colliders never form one.
    const int mask = isStatic ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter)
                              : btBroadphaseProxy::AllFilter;
    if (auto* rigid = btRigidBody::upcast(b.object.get()))
        impl_->world.addRigidBody(rigid, group, mask);
    else
        impl_->world.addCollisionObject(b.object.get(), group, mask);
    b.inWorld = true;

    // A new object starts with an empty ignore list, so its pairs are set again, on both sides. A
    // partner without an object is skipped; its own BuildBody sets the pair later.
    const uint64_t self = c->handle().Key();
    for (const PairKey& k : ignored_) {
        if (k.first != self && k.second != self) continue;
        auto* other = static_cast<Collider*>(
            ObjectRegistry::Resolve(HandleFromKey(k.first == self ? k.second : k.first)));
        if (!other || !other->body_ || !other->physicsBody()->object) continue;
        b.object->setIgnoreCollisionCheck(other->physicsBody()->object.get(), true);
        other->physicsBody()->object->setIgnoreCollisionCheck(b.object.get(), true);
    }
}

// ---------------------------------------------------------------- step

void PhysicsWorld::FixedStep(float dt) {
    Sync();
    if (colliders_.empty()) return;
    // With 0 as the substep limit Bullet runs a single step of exactly dt, instead of collecting
    // time for steps of a fixed length.
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBack();
    ReportContacts();
}

void PhysicsWorld::WriteBack() {
    for (Collider* c : colliders_) {
        ColliderBody& b = *c->body_;
        // A disabled collider keeps its kind but has no object, so inWorld guards the dereference
        // below.
        if (b.kind != BodyKind::Dynamic || !b.inWorld) continue;
        auto* rigid = btRigidBody::upcast(b.object.get());
        const btTransform& w = rigid->getWorldTransform();
        b.placed = w;
        Quaternion rot = glm::normalize(ToGlm(w.getRotation()));
        Transform* t = c->transform();
        Vector3 origin = ToGlm(w.getOrigin());
        // Reverses PlacementOf: with a shape origin of (0, 1, 0), no rotation and the body at (3,
        // 5, 0), the object goes to (3, 4, 0).
        t->SetPositionAndRotation(origin - rot * c->shapeOrigin(t->lossyScale()), rot);
        // Reads the values back instead of keeping those passed in: rounding through a parent's
        // transform would otherwise look like a move by game code at the next sync.
        b.writtenPosition = t->position();
        b.writtenRotation = t->rotation();
    }
}

} // namespace engine

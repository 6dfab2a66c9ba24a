#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/WorldSubsystems.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Contact points closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 0.01f;
// Overlap a character controller tolerates before it pushes itself out.
constexpr float kPenetrationSlop = 0.02f;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 ToGlm(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion ToGlm(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

Handle HandleFromKey(uint64_t key) {
    return Handle{uint32_t(key >> 32), uint32_t(key & 0xffffffffu)};
}

template <class F> void Guarded(Behaviour* b, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        Debug::LogError(fmt::format("{}.{} failed: {}", b->GetTypeName(), what, ex.what()));
    }
}

} // namespace

// Colliders of one object, or of one rigid body and its children, never collide with each other.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        Collider* ca = ColliderOf(a);
        Collider* cb = ColliderOf(b);
        if (!ca || !cb || !ca->physicsBody() || !cb->physicsBody()) return false;
        return ca->physicsBody()->ownerKey != cb->physicsBody()->ownerKey;
    }
    bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsResponse(a, b);
    }
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    FilteringDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        RemoveFromWorld(c);
        c->body_.reset();
        c->worldIndex_ = size_t(-1);
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    InstallWorldSubsystems(Engine::current());
    return *Engine::current().GetSubsystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::GetIfPresent() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    impl_->world.setGravity(ToBt(g));
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider* a, const Collider* b) {
    uint64_t ka = a->handle().Key(), kb = b->handle().Key();
    return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

void PhysicsWorld::ComponentAdded(Component* component) {
    if (auto* c = dynamic_cast<Collider*>(component)) {
        if (c->gameObject()->scene() && c->gameObject()->scene()->isRuntime()) Register(c);
    } else if (dynamic_cast<Rigidbody*>(component)) {
        needsSync_ = true;
    }
}

void PhysicsWorld::ComponentRemoved(Component* component) {
    if (auto* c = dynamic_cast<Collider*>(component)) {
        Unregister(c);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(component)) {
        // Its collider goes back to being a plain (static or following) collider at the next sync.
        for (Collider* c : colliders_)
            if (c->physicsBody() && c->physicsBody()->rigidbody == rb) {
                RemoveFromWorld(c);
                c->physicsBody()->object.reset();
                c->physicsBody()->rigidbody = nullptr;
            }
        rb->body_ = nullptr;
        needsSync_ = true;
    }
}

void PhysicsWorld::Register(Collider* c) {
    if (c->worldIndex_ != size_t(-1)) return;
    c->worldIndex_ = colliders_.size();
    colliders_.push_back(c);
    c->body_ = std::make_unique<ColliderBody>();
    needsSync_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->worldIndex_ == size_t(-1)) return;
    RemoveFromWorld(c);
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        uint64_t k = c->handle().Key();
        it = (it->first == k || it->second == k) ? ignored_.erase(it) : std::next(it);
    }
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
    for (auto& comp : go->components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (c && c->enabled() && !c->isTrigger && !dynamic_cast<CharacterController*>(c)) return c;
    }
    return nullptr;
}

// Character controllers stay upright whatever their object's rotation.
btTransform PlacementOf(const Collider& c) {
    Transform* t = c.transform();
    Vector3 scale = t->lossyScale();
    Quaternion rot = t->rotation();
    Vector3 origin = t->position() + rot * c.shapeOrigin(scale);
    if (dynamic_cast<const CharacterController*>(&c))
        return btTransform(btQuaternion::getIdentity(), ToBt(origin));
    return btTransform(ToBt(rot), ToBt(origin));
}

void ApplyBodySettings(btRigidBody& body, const Rigidbody& rb, const Vector3& gravity) {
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
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

} // namespace

void PhysicsWorld::Sync() {
    for (Collider* c : colliders_)
        SyncCollider(c);
    needsSync_ = false;
}

void PhysicsWorld::SyncCollider(Collider* c) {
    ColliderBody& b = *c->body_;
    GameObject* go = c->gameObject();
    if (!c->enabled() || !go->activeInHierarchy()) {
        RemoveFromWorld(c);
        return;
    }
    Rigidbody* own = go->GetComponent<Rigidbody>();
    Rigidbody* attached = c->attachedRigidbody();
    BodyKind kind = BodyKind::Static;
    Rigidbody* bodyOf = nullptr;
    if (own && PrimaryCollider(go) == c) {
        kind = own->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        bodyOf = own;
    } else if (attached || dynamic_cast<CharacterController*>(c)) {
        kind = BodyKind::Follower;
    }
    Vector3 scale = c->transform()->lossyScale();
    Collider::ShapeKey key = c->shapeKey(scale);
    float mass = kind == BodyKind::Dynamic ? std::max(own->mass, 1e-4f) : 0.0f;
    b.ownerKey = attached ? attached->gameObject()->handle().Key() : go->handle().Key();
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
            ApplyBodySettings(*body, rb, gravity_);
            body->setLinearVelocity(ToBt(rb.velocity_));
            body->setAngularVelocity(ToBt(rb.angularVelocity_));
            if (rb.pendingForce_ != Vector3(0.0f)) body->applyCentralForce(ToBt(rb.pendingForce_));
        }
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
    b.object->setActivationState(DISABLE_DEACTIVATION);
    b.object->setUserPointer(c);
    b.placed = placed;
    b.writtenPosition = c->transform()->position();
    b.writtenRotation = c->transform()->rotation();

    const bool isStatic = b.kind == BodyKind::Static;
    const int group = isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    const int mask = isStatic ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter)
                              : btBroadphaseProxy::AllFilter;
    if (auto* rigid = btRigidBody::upcast(b.object.get()))
        impl_->world.addRigidBody(rigid, group, mask);
    else
        impl_->world.addCollisionObject(b.object.get(), group, mask);
    b.inWorld = true;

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
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBack();
    ReportContacts();
}

void PhysicsWorld::WriteBack() {
    for (Collider* c : colliders_) {
        ColliderBody& b = *c->body_;
        if (b.kind != BodyKind::Dynamic || !b.inWorld) continue;
        auto* rigid = btRigidBody::upcast(b.object.get());
        const btTransform& w = rigid->getWorldTransform();
        b.placed = w;
        Quaternion rot = glm::normalize(ToGlm(w.getRotation()));
        Transform* t = c->transform();
        Vector3 origin = ToGlm(w.getOrigin());
        t->SetPositionAndRotation(origin - rot * c->shapeOrigin(t->lossyScale()), rot);
        b.writtenPosition = t->position();
        b.writtenRotation = t->rotation();
    }
}

namespace {

// Every behaviour on the collider's object, and on its rigid body's object when that is another.
std::vector<Handle> ReceiversOf(Collider* c) {
    std::vector<Handle> out;
    auto add = [&](GameObject* go) {
        for (auto& comp : go->components())
            if (dynamic_cast<Behaviour*>(comp.get())) out.push_back(comp->handle());
    };
    add(c->gameObject());
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        add(rb->gameObject());
    return out;
}

template <class F> void Deliver(Collider* receiver, const char* what, F&& call) {
    for (Handle h : ReceiversOf(receiver)) {
        auto* b = static_cast<Behaviour*>(ObjectRegistry::Resolve(h));
        if (b && b->isActiveAndEnabled()) Guarded(b, what, [&] { call(b); });
    }
}

Collision CollisionWith(Collider* other, Collider* self, std::vector<ContactPoint> contacts) {
    Collision col;
    col.collider = other;
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.rigidbody = other->attachedRigidbody();
    Vector3 vo = col.rigidbody ? col.rigidbody->velocity() : Vector3(0.0f);
    Rigidbody* srb = self->attachedRigidbody();
    Vector3 vs = srb ? srb->velocity() : Vector3(0.0f);
    col.relativeVelocity = vo - vs;
    col.contacts = std::move(contacts);
    return col;
}

} // namespace

void PhysicsWorld::ReportContacts() {
    struct Touch {
        Ref<Collider> a, b;
        std::vector<ContactPoint> forA, forB;
        bool entered;
    };
    std::vector<Touch> touches;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> triggerStays, triggerEnters, triggerExits,
        contactExits;
    std::set<PairKey> triggersNow, contactsNow;

    btDispatcher& dispatcher = impl_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        Collider* ca = ColliderOf(m->getBody0());
        Collider* cb = ColliderOf(m->getBody1());
        if (!ca || !cb) continue;
        std::vector<ContactPoint> forA, forB;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() >= kTouchDistance) continue;
            Vector3 n = ToGlm(p.m_normalWorldOnB);
            forA.push_back({ToGlm(p.getPositionWorldOnA()), n, float(p.getDistance())});
            forB.push_back({ToGlm(p.getPositionWorldOnB()), -n, float(p.getDistance())});
        }
        if (forA.empty()) continue;
        PairKey key = KeyOf(ca, cb);
        if (ca->isTrigger || cb->isTrigger) {
            if (!triggersNow.insert(key).second) continue;
            (triggerPairs_.count(key) ? triggerStays : triggerEnters).emplace_back(ca, cb);
            continue;
        }
        if (ca->physicsBody()->kind != BodyKind::Dynamic && cb->physicsBody()->kind != BodyKind::Dynamic)
            continue;
        if (!contactsNow.insert(key).second) continue;
        touches.push_back(Touch{ca, cb, std::move(forA), std::move(forB), contactPairs_.count(key) == 0});
    }
    auto exitsOf = [](const std::set<PairKey>& before, const std::set<PairKey>& now, auto& out) {
        for (const PairKey& k : before) {
            if (now.count(k)) continue;
            auto* a = static_cast<Collider*>(ObjectRegistry::Resolve(HandleFromKey(k.first)));
            auto* b = static_cast<Collider*>(ObjectRegistry::Resolve(HandleFromKey(k.second)));
            if (a && b) out.emplace_back(a, b);
        }
    };
    exitsOf(contactPairs_, contactsNow, contactExits);
    exitsOf(triggerPairs_, triggersNow, triggerExits);
    contactPairs_ = std::move(contactsNow);
    triggerPairs_ = std::move(triggersNow);

    // Calls may destroy or disable anything; every collider is looked up again before use.
    for (Touch& t : touches) {
        Collider* a = t.a.get();
        Collider* b = t.b.get();
        if (!a || !b) continue;
        Collision forA = CollisionWith(b, a, std::move(t.forA));
        Collision forB = CollisionWith(a, b, std::move(t.forB));
        if (t.entered) {
            Deliver(a, "OnCollisionEnter", [&](Behaviour* r) { r->OnCollisionEnter(forA); });
            Deliver(b, "OnCollisionEnter", [&](Behaviour* r) { r->OnCollisionEnter(forB); });
        }
        if (!t.a || !t.b) continue;
        Deliver(a, "OnCollisionStay", [&](Behaviour* r) { r->OnCollisionStay(forA); });
        Deliver(b, "OnCollisionStay", [&](Behaviour* r) { r->OnCollisionStay(forB); });
    }
    for (auto& [ra, rb] : contactExits) {
        Collider* a = ra.get();
        Collider* b = rb.get();
        if (!a || !b) continue;
        Collision forA = CollisionWith(b, a, {});
        Collision forB = CollisionWith(a, b, {});
        Deliver(a, "OnCollisionExit", [&](Behaviour* r) { r->OnCollisionExit(forA); });
        if (ra && rb) Deliver(b, "OnCollisionExit", [&](Behaviour* r) { r->OnCollisionExit(forB); });
    }
    auto deliverPairs = [](auto& pairs, const char* what, void (Behaviour::*call)(Collider*)) {
        for (auto& [ra, rb] : pairs) {
            if (Collider* a = ra.get(); a && rb)
                Deliver(a, what, [&](Behaviour* r) { (r->*call)(rb.get()); });
            if (Collider* b = rb.get(); b && ra)
                Deliver(b, what, [&](Behaviour* r) { (r->*call)(ra.get()); });
        }
    };
    deliverPairs(triggerEnters, "OnTriggerEnter", &Behaviour::OnTriggerEnter);
    deliverPairs(triggerStays, "OnTriggerStay", &Behaviour::OnTriggerStay);
    deliverPairs(triggerExits, "OnTriggerExit", &Behaviour::OnTriggerExit);
}

// ---------------------------------------------------------------- queries

namespace {

bool PassesFilter(const btCollisionObject* o, int layerMask, bool hitTriggers) {
    Collider* c = ColliderOf(o);
    if (!c) return false;
    if (!(layerMask & (1 << c->gameObject()->layer()))) return false;
    return hitTriggers || !c->isTrigger;
}

bool HitsTriggers(QueryTriggerInteraction q) {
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
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(this->m_rayToWorld - this->m_rayFromWorld) > 0) return this->m_closestHitFraction;
        return Base::addSingleResult(r, normalInWorldSpace);
    }
};
using RayCallback = FilteredRay<btCollisionWorld::ClosestRayResultCallback>;
using AllRayCallback = FilteredRay<btCollisionWorld::AllHitsRayResultCallback>;

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(int mask, bool triggers, bool first)
        : layerMask(mask), hitTriggers(triggers), firstOnly(first) {}
    int layerMask;
    bool hitTriggers;
    bool firstOnly;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (firstOnly && !found.empty()) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o->getUserPointer() != nullptr && PassesFilter(o, layerMask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;
        Collider* c = ColliderOf(a->getCollisionObject());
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
    if (len <= 0.0f || !(maxDistance > 0.0f)) return false;
    maxDistance = std::min(maxDistance, Physics::kMaxRayDistance);
    Vector3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, layerMask, HitsTriggers(triggers));
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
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
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
        out.push_back(HitOf(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i],
                            maxDistance * float(cb.m_hitFractions[i])));
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers, bool firstOnly) {
    if (needsSync_) Sync();
    if (!(radius >= 0.0f)) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback cb(layerMask, HitsTriggers(triggers), firstOnly);
    impl_->world.contactTest(&probe, cb);
    return std::move(cb.found);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    PairKey key = KeyOf(a, b);
    if (ignore)
        ignored_.insert(key);
    else
        ignored_.erase(key);
    if (a->physicsBody() && b->physicsBody() && a->physicsBody()->object && b->physicsBody()->object) {
        a->physicsBody()->object->setIgnoreCollisionCheck(b->physicsBody()->object.get(), ignore);
        b->physicsBody()->object->setIgnoreCollisionCheck(a->physicsBody()->object.get(), ignore);
        // Drop the pair's contacts now, so it stops touching at the next step.
        btBroadphaseProxy* pa = a->physicsBody()->object->getBroadphaseHandle();
        btBroadphaseProxy* pb = b->physicsBody()->object->getBroadphaseHandle();
        if (ignore && pa && pb)
            impl_->broadphase.getOverlappingPairCache()->removeOverlappingPair(pa, pb, &impl_->dispatcher);
    }
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    return a && b && ignored_.count(KeyOf(a, b)) > 0;
}

// ---------------------------------------------------------------- character controller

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

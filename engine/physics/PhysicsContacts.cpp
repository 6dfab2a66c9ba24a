// PhysicsWorld, contacts: collision and trigger enter/stay/exit, delivered after each step.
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

// Every behaviour on the collider's object, and on its rigid body's object when that is another.
std::vector<Handle> ReceiversOf(Collider* c) {
    // Handles rather than pointers: a receiver may destroy a later one or change the component
    // list while the messages go out.
    std::vector<Handle> out;
    auto add = [&](GameObject* go) {
        for (auto& comp : go->components())
            if (ComponentCast<Behaviour>(comp.get())) out.push_back(comp->handle());
    };
    add(c->gameObject());
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        add(rb->gameObject());
    return out;
}

template <class F> void Deliver(Collider* receiver, const char* what, F&& call) {
    for (Handle h : ReceiversOf(receiver)) {
        // Resolved just before its call, so a behaviour that an earlier receiver destroyed or
        // disabled is passed over.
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
    // Other minus self: if the other body moves at 3 along X and this one at -2, the result is 5.
    // A collider without a rigid body counts as still.
    col.relativeVelocity = vo - vs;
    col.contacts = std::move(contacts);
    return col;
}

} // namespace

// Works in two passes. The first reads Bullet's manifolds into local lists and replaces the stored
// pair sets; the second calls the behaviours. No behaviour runs while the manifolds are being
// walked, so a handler that changes the world cannot disturb that loop.
void PhysicsWorld::ReportContacts() {
    struct Touch {
        Ref<Collider> a, b;
        std::vector<ContactPoint> forA, forB;
        bool entered;
    };
    std::vector<Touch> touches;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> triggerStays, triggerEnters, triggerExits,
        contactExits;
    // The pairs touching in this step. Compared with the sets kept from the step before, they tell
    // enter, stay and exit apart.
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
            // Bullet keeps points for a while after the surfaces part, so a point counts only
            // below kTouchDistance.
            if (p.getDistance() >= kTouchDistance) continue;
            Vector3 n = ToGlm(p.m_normalWorldOnB);
            // Bullet's normal points from B towards A, which is already away from the other object
            // for A; B gets it reversed.
            forA.push_back({ToGlm(p.getPositionWorldOnA()), n, float(p.getDistance())});
            forB.push_back({ToGlm(p.getPositionWorldOnB()), -n, float(p.getDistance())});
        }
        // A manifold can exist without a real touch. Skipping it leaves the pair out of the new
        // sets, so a pair that touched before gets its exit.
        if (forA.empty()) continue;
        PairKey key = KeyOf(ca, cb);
        if (ca->isTrigger || cb->isTrigger) {
            // A pair seen in an earlier manifold is not listed twice. A new overlap goes to the
            // enters only, and its first stay comes a step later.
            if (!triggersNow.insert(key).second) continue;
            (triggerPairs_.count(key) ? triggerStays : triggerEnters).emplace_back(ca, cb);
            continue;
        }
        // At least one side must be Dynamic: a Follower against a Static collider is not recorded,
        // so it gets no enter, stay or exit.
        if (ca->physicsBody()->kind != BodyKind::Dynamic && cb->physicsBody()->kind != BodyKind::Dynamic)
            continue;
        if (!contactsNow.insert(key).second) continue;
        // Unlike triggers, a new contact gets both enter and stay in the same step.
        touches.push_back(Touch{ca, cb, std::move(forA), std::move(forB), contactPairs_.count(key) == 0});
    }
    // Lists pairs that were in the old set and are missing from the new one. Keys hold handles, so
    // if either collider has been destroyed the pair is dropped without an exit message.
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
    // Replaced only after both exit lists are made, since those need the old sets.
    contactPairs_ = std::move(contactsNow);
    triggerPairs_ = std::move(triggersNow);

    // Calls may destroy or disable anything; every collider is looked up again before use.
    for (Touch& t : touches) {
        Collider* a = t.a.get();
        Collider* b = t.b.get();
        if (!a || !b) continue;
        // Both reports are filled before either side is called, so a handler that changes a
        // velocity does not alter what the other side is told.
        Collision forA = CollisionWith(b, a, std::move(t.forA));
        Collision forB = CollisionWith(a, b, std::move(t.forB));
        if (t.entered) {
            Deliver(a, "OnCollisionEnter", [&](Behaviour* r) { r->OnCollisionEnter(forA); });
            Deliver(b, "OnCollisionEnter", [&](Behaviour* r) { r->OnCollisionEnter(forB); });
        }
        // An enter handler may have destroyed either collider, so both references are tested again
        // before the stay messages.
        if (!t.a || !t.b) continue;
        Deliver(a, "OnCollisionStay", [&](Behaviour* r) { r->OnCollisionStay(forA); });
        Deliver(b, "OnCollisionStay", [&](Behaviour* r) { r->OnCollisionStay(forB); });
    }
    for (auto& [ra, rb] : contactExits) {
        Collider* a = ra.get();
        Collider* b = rb.get();
        if (!a || !b) continue;
        // The shapes have parted, so exit reports carry no contact points.
        Collision forA = CollisionWith(b, a, {});
        Collision forB = CollisionWith(a, b, {});
        Deliver(a, "OnCollisionExit", [&](Behaviour* r) { r->OnCollisionExit(forA); });
        if (ra && rb) Deliver(b, "OnCollisionExit", [&](Behaviour* r) { r->OnCollisionExit(forB); });
    }
    auto deliverPairs = [](auto& pairs, const char* what, void (Behaviour::*call)(Collider*)) {
        for (auto& pair : pairs) {
            // Named references, not structured bindings: older compilers cannot capture those.
            auto& ra = pair.first;
            auto& rb = pair.second;
            // Each side is called only while its partner still exists; the second test looks again
            // because the first delivery may have destroyed one.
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

} // namespace engine

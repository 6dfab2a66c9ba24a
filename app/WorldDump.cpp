/*
 * Describes the physical world and navigation for the script driver's dump. Two functions, handed
 * over at registration, search the live objects when called and build one JSON entry per collider,
 * rigid body or agent, identified by its transform path. Totals from the physics world and the
 * navmesh are added only when those exist, so the sections also work without them.
 */
#include "app/WorldDump.h"

#include "app/ScriptDriver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Objects.h"

using namespace engine;
using nlohmann::json;

namespace {

// Written as [x, y, z]. The JSON library writes a NaN or infinite number as null, so a reader
// should not count on three numbers.
json Vec(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

const char* StatusName(NavMeshPathStatus s) {
    switch (s) {
    case NavMeshPathStatus::PathComplete:
        return "complete";
    case NavMeshPathStatus::PathPartial:
        return "partial";
    // Any status other than complete or partial also reads as invalid.
    default:
        return "invalid";
    }
}

json PhysicsSection() {
    json colliders = json::array(), bodies = json::array();
    for (Collider* c : FindObjectsOfType<Collider>(true)) {
        json o;
        o["object"] = c->transform()->Path();
        o["type"] = c->GetTypeName();
        o["trigger"] = c->isTrigger;
        o["enabled"] = c->enabled();
        o["inWorld"] = c->isInWorld();
        // Only character controllers get the grounded and velocity keys; for other colliders the
        // keys are absent, not null.
        if (auto* cc = dynamic_cast<CharacterController*>(c)) {
            o["grounded"] = cc->isGrounded();
            o["velocity"] = Vec(cc->velocity());
        }
        colliders.push_back(o);
    }
    for (Rigidbody* rb : FindObjectsOfType<Rigidbody>(true)) {
        json o;
        o["object"] = rb->transform()->Path();
        o["mass"] = rb->mass;
        o["kinematic"] = rb->isKinematic;
        o["gravity"] = rb->useGravity;
        o["simulated"] = rb->isSimulated();
        o["velocity"] = Vec(rb->velocity());
        o["position"] = Vec(rb->transform()->position());
        bodies.push_back(o);
    }
    json out;
    out["colliders"] = colliders;
    out["rigidbodies"] = bodies;
    // Without a physics world the key is left out, unlike navmesh below, which is then null.
    if (PhysicsWorld* world = PhysicsWorld::GetIfPresent()) out["triggerPairs"] = world->triggerPairCount();
    return out;
}

json NavigationSection() {
    json agents = json::array();
    for (NavMeshAgent* a : FindObjectsOfType<NavMeshAgent>(true)) {
        json o;
        o["object"] = a->transform()->Path();
        o["onNavMesh"] = a->isOnNavMesh();
        o["hasPath"] = a->hasPath();
        o["destination"] = Vec(a->destination());
        o["pathStatus"] = StatusName(a->pathStatus());
        o["remainingDistance"] = a->remainingDistance();
        o["velocity"] = Vec(a->velocity());
        agents.push_back(o);
    }
    json out;
    out["agents"] = agents;
    NavMeshSystem* nav = NavMeshSystem::GetIfPresent();
    // The system can be there without navmesh data, so both are checked before the counts are
    // read.
    if (nav && nav->data()) {
        out["navmesh"] = {{"tiles", nav->data()->tileCount()},
                          {"polygons", nav->data()->polygonCount()},
                          {"bakeSeconds", nav->data()->bakeSeconds()}};
    } else {
        out["navmesh"] = nullptr;
    }
    return out;
}

} // namespace

void RegisterWorldDump() {
    ScriptDriver::AddDumpSection("physics", PhysicsSection);
    ScriptDriver::AddDumpSection("navigation", NavigationSection);
}

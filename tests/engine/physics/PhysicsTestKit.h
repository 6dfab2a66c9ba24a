// Small scene pieces for physics tests: steps of exactly one fixed step, and a behaviour that
// counts the contact and trigger calls it receives.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/EngineFixture.h"

#include <string>
#include <vector>

namespace engine::test {

// Records the physics callbacks that reach its object, while the fixture below builds the boxes
// and balls that cause them and advances the simulation. The counts only grow, so a test that
// needs a number for a period compares two readings.
class ContactCounter : public Behaviour {
    KES_COMPONENT(ContactCounter, Behaviour)
public:
    int enters = 0, exits = 0, stays = 0, collisionStays = 0, collisionEnters = 0;
    std::vector<std::string> enteredBy;
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        // A null collider still adds an entry, which keeps the list as long as enters.
        enteredBy.push_back(other ? other->gameObject()->name : "?");
    }
    void OnTriggerExit(Collider*) override { ++exits; }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnCollisionEnter(const Collision&) override { ++collisionEnters; }
    void OnCollisionStay(const Collision& c) override {
        ++collisionStays;
        // Set on stay, not on enter, and kept after the contact ends.
        lastOther = c.gameObject ? c.gameObject->name : "";
    }
    std::string lastOther;
};

class PhysicsTest : public EngineTest {
protected:
    // One frame of exactly one fixed step.
    void Steps(int n) { Frames(n, 0.02); }

    // Gets no Rigidbody, so it stays static unless the test adds one. The size is the full edge
    // length, centred on position.
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        go->SetLayer(layer);
        return go;
    }
    // Comes with a Rigidbody, so it falls unless gravity is turned off or it is made kinematic.
    GameObject* Ball(const std::string& name, Vector3 position, float radius, float mass = 1.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->radius = radius;
        go->AddComponent<Rigidbody>()->mass = mass;
        return go;
    }
};

} // namespace engine::test

// Collision: what OnCollisionStay tells a behaviour about the other object of a contact.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0.0f};
    // Points away from the other object, towards the receiver.
    Vector3 normal{0.0f, 1.0f, 0.0f};
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

struct Collision {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;
    Ref<Transform> transform;
    Ref<Rigidbody> rigidbody;
    // Velocity of the other body relative to the receiver.
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

} // namespace engine

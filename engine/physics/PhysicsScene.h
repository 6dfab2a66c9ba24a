// PhysicsScene: what the physics components and the Physics queries ask of the physics subsystem:
// gravity, bringing the Bullet objects up to date, the ray and sphere queries, ignored pairs and a
// character controller's move. PhysicsWorld implements it; the components know no world, only this.
#pragma once

#include "engine/core/Transform.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Subsystem.h"

#include <vector>

namespace engine {

class CharacterController;
class Collider;

class PhysicsScene : public Subsystem {
public:
    // The running engine's (the program installs it at boot), or null.
    static PhysicsScene& Get();
    static PhysicsScene* GetIfPresent();

    virtual Vector3 gravity() const = 0;
    virtual void SetGravity(const Vector3& g) = 0;

    // Brings every collider's Bullet object up to date with its component and transform.
    virtual void Sync() = 0;

    virtual bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) = 0;
    virtual std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) = 0;
    virtual std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                 QueryTriggerInteraction triggers, bool firstOnly) = 0;

    virtual void IgnoreCollision(Collider* a, Collider* b, bool ignore) = 0;
    virtual bool IsIgnored(const Collider* a, const Collider* b) const = 0;

    // Collide-and-slide for a character controller; returns CollisionFlags.
    virtual int MoveCharacter(CharacterController& controller, const Vector3& motion) = 0;
};

} // namespace engine

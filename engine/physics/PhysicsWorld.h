// PhysicsWorld: the Bullet dynamics world of the loaded scenes. It follows colliders as they are
// added and removed, steps in the fixed step, writes simulated bodies back to their transforms, and
// reports contacts (OnCollisionStay) and trigger entries and exits to every behaviour involved.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/QueryTriggerInteraction.h"

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class btCollisionWorld;
class btCollisionObject;

namespace engine {

class Engine;
class CharacterController;
struct PhysicsWorldImpl;

class PhysicsWorld final : public PhysicsScene {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world; the program installs it at boot.
    static PhysicsWorld& Get();
    static PhysicsWorld* GetIfPresent();

    void FixedStep(float dt) override;
    void ComponentAdded(Component* component) override;
    void ComponentRemoved(Component* component) override;

    Vector3 gravity() const override { return gravity_; }
    void SetGravity(const Vector3& g) override;

    // Brings every collider's Bullet object up to date with its component and transform.
    void Sync() override;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers) override;
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers) override;
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers, bool firstOnly) override;

    void IgnoreCollision(Collider* a, Collider* b, bool ignore) override;
    bool IsIgnored(const Collider* a, const Collider* b) const override;

    // Collide-and-slide for a character controller; returns CollisionFlags.
    int MoveCharacter(CharacterController& controller, const Vector3& motion) override;

    size_t colliderCount() const { return colliders_.size(); }
    // Colliders the last Sync brought up to date (the others had not changed).
    int lastFullSyncs() const { return fullSyncs_; }
    // Trigger pairs currently overlapping, for tools and dumps.
    size_t triggerPairCount() const { return triggerPairs_.size(); }

    using Impl = PhysicsWorldImpl;

private:
    using PairKey = std::pair<uint64_t, uint64_t>;
    static PairKey KeyOf(const Collider* a, const Collider* b);

    void Register(Collider* c);
    void Unregister(Collider* c);
    void RemoveFromWorld(Collider* c);
    void SyncCollider(Collider* c);
    void FullSync(Collider* c);
    void BuildBody(Collider* c);
    void WriteBack();
    void ReportContacts();

    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::set<PairKey> ignored_;
    std::set<PairKey> triggerPairs_;
    std::set<PairKey> contactPairs_;
    // Set when colliders or bodies were added, so the next query syncs before it runs.
    bool needsSync_ = true;
    // Grows when colliders or rigidbodies come or go, or a collider enters or leaves the world:
    // what a collider's body kind and owner depend on, so every collider resolves them again.
    uint64_t structure_ = 1;
    int fullSyncs_ = 0;
};

} // namespace engine

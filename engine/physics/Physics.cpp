/*
 * Gives the rest of the engine a static front for physics queries, gravity and pair filtering.
 * Each call goes straight to the one PhysicsScene, so nothing is cached here. The hit accessors
 * reach the object through the stored collider reference when asked.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    // The reference is resolved on each call, so a hit that struck nothing, or whose collider is
    // gone, gives null.
    return c ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? c->gameObject() : nullptr;
}

Vector3 Physics::gravity() {
    return PhysicsScene::Get().gravity();
}

void Physics::SetGravity(const Vector3& g) {
    PhysicsScene::Get().SetGravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsScene::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsScene::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // The last argument false asks for every overlapping collider.
    return PhysicsScene::Get().OverlapSphere(position, radius, layerMask, triggers, false);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    // Passing true lets the search stop testing objects after the first collider found, since only
    // emptiness matters here.
    return !PhysicsScene::Get().OverlapSphere(position, radius, layerMask, triggers, true).empty();
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    PhysicsScene::Get().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
    return PhysicsScene::Get().IsIgnored(a, b);
}

void Physics::SyncTransforms() {
    PhysicsScene::Get().Sync();
}

} // namespace engine

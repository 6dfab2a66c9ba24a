// Physics: queries against the loaded scenes' colliders (rays, spheres) and pair filtering.
#pragma once

#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    // Layer 2 ("Ignore Raycast") is left out of the default query mask.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    // Rays longer than this are cut to it (Bullet needs end points).
    static constexpr float kMaxRayDistance = 100000.0f;

    // Whether queries hit triggers when asked with UseGlobal.
    static inline bool queriesHitTriggers = true;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // The nearest hit along the ray within maxDistance on the layers of layerMask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = kMaxRayDistance, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = kMaxRayDistance,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxRayDistance,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the sphere, each once.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Stops (or restores) contacts and trigger reports between two colliders.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);

    // Moves the world's copies of every collider to their transforms now, instead of at the next
    // step (queries otherwise see colliders where the last step left them).
    static void SyncTransforms();
};

} // namespace engine

/*
 * Offers two stateless steps to projectile movers: Prepare returns the effect template that a
 * caller can later pass to Hit.
 */
#include "combat/ProjectileWall.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/Bullet.h"

using namespace engine;

GameObject* ProjectileWall::Prepare(GameObject& projectile) {
    if (auto* body = projectile.GetComponent<Rigidbody>()) body->isKinematic = true;
    auto* bullet = projectile.GetComponent<rpg::Bullet>();
    return bullet ? bullet->hitEffect.get() : nullptr;
}

bool ProjectileWall::Hit(GameObject& projectile, Collider* other, GameObject* hitEffect, bool explode) {
    // A null collider or another tag leaves the projectile as it was.
    if (!other || !other->CompareTag(kWallTag)) return false;
    if (hitEffect)
        Instantiate(hitEffect, projectile.transform()->position(), projectile.transform()->rotation());
    if (explode) {
        if (auto* bullet = projectile.GetComponent<rpg::Bullet>(); bullet && bullet->bombHitSetting.enable)
            bullet->Explode();
    }
    // Removed last, because the effect and the explosion above still read the projectile.
    Destroy(&projectile);
    return true;
}

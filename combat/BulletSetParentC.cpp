/*
 * Start reads the hit effect and shooter from the bullet on the same object, and trigger contacts
 * then pass that effect to ProjectileWall.
 */
#include "combat/BulletSetParentC.h"

#include "combat/ProjectileWall.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/Bullet.h"

using namespace engine;

void BulletSetParentC::Start() {
    auto* bullet = GetComponent<rpg::Bullet>();
    hitEffect = bullet ? bullet->hitEffect.get() : nullptr;
    if (setRotation) transform()->SetEulerAngles(rotationSetTo);
    // Without a shooter the object stays unparented, but its lifetime still runs.
    GameObject* shooter = bullet ? bullet->shooter.get() : nullptr;
    if (shooter) {
        transform()->SetParent(shooter->transform());
        const Vector3 p = transform()->position();
        // Only z comes from the shooter.
        transform()->SetPosition(Vector3(p.x, p.y, shooter->transform()->position().z));
    }
    Destroy(gameObject(), duration);
}

void BulletSetParentC::OnTriggerEnter(Collider* other) {
    if (penetrate) return;
    ProjectileWall::Hit(*gameObject(), other, hitEffect.get(), false);
}

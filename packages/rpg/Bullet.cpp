/*
 * Deals the damage of a projectile. A trigger contact is filtered by shooter, side and state, then
 * either strikes that one character or sets off an explosion that strikes each opponent in reach
 * through the same HitTarget. Both paths consult struck_, so a character with several colliders is
 * hit once.
 */
#include "packages/rpg/Bullet.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/DamagePopup.h"
#include "packages/rpg/Sides.h"

#include <algorithm>

using namespace engine;

namespace rpg {

void Bullet::RegisterMethods(MethodTable& table) {
    table.Add("Explode", &Bullet::Explode);
}

std::string Bullet::HitTarget(Combatant& target, GameObject* targetObject) {
    struck_.push_back(&target);
    const std::string shown = target.Hit(atkType, totalDamage, element);
    DamagePopup::ForHit(shown, targetObject);
    if (hitEffect) Instantiate(hitEffect.get(), transform()->position(), transform()->rotation());
    // The ailment comes after the damage, so a target killed by the hit gets none. An
    // inflictChance of 0 never inflicts.
    if (inflict != Ailment::None && !target.IsDead() && Random::Range(0, 100) < inflictChance)
        target.ApplyAbnormalStat(int(inflict), inflictDuration);
    return shown;
}

void Bullet::OnTriggerEnter(Collider* other) {
    if (!other || exploded_) return;
    GameObject* object = other->gameObject();
    if (shooter && object->transform()->IsChildOf(shooter->transform())) return;
    if (!Sides::Opposes(shooterTag, object)) return;
    Combatant* target = Combatant::Of(object);
    if (!target || target->IsDead()) return;
    if (std::find(struck_.begin(), struck_.end(), target) != struck_.end()) return;
    // The contact only sets off the blast, which does the damage itself; the bullet then goes even
    // when penetrate is set.
    if (bombHitSetting.enable) {
        Explode();
        Destroy(gameObject());
        return;
    }
    HitTarget(*target, target->StatusBehaviour()->gameObject());
    if (!penetrate) Destroy(gameObject());
}

void Bullet::Explode() {
    if (exploded_) return;
    // Set before the strikes, this stops a second blast and makes later trigger contacts do
    // nothing.
    exploded_ = true;
    const Vector3 at = transform()->position();
    if (bombHitSetting.bombEffect) Instantiate(bombHitSetting.bombEffect.get(), at, Quaternion(1, 0, 0, 0));
    // Brings physics up to date with objects already moved this frame, so the sphere does not test
    // old positions.
    Physics::SyncTransforms();
    for (Collider* c : Physics::OverlapSphere(at, bombHitSetting.bombRadius)) {
        if (!c->gameObject()->activeInHierarchy() || !Sides::Opposes(shooterTag, c->gameObject())) continue;
        Combatant* target = Combatant::Of(c->gameObject());
        if (!target || target->IsDead()) continue;
        if (std::find(struck_.begin(), struck_.end(), target) != struck_.end()) continue;
        HitTarget(*target, target->StatusBehaviour()->gameObject());
    }
}

} // namespace rpg

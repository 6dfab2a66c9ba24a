/*
 * Copies the values once, at Start, and changes nothing when master or either bullet is missing.
 */
#include "combat/BulletChildGetDamageC.h"

#include "packages/rpg/Bullet.h"

using namespace engine;

void BulletChildGetDamageC::Start() {
    auto* from = master ? master->GetComponent<rpg::Bullet>() : nullptr;
    auto* own = GetComponent<rpg::Bullet>();
    if (!from || !own) return;
    own->totalDamage = from->totalDamage;
    own->shooterTag = from->shooterTag;
}

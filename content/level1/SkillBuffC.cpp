/*
 * Grants a buff once, in Start; without a bullet, a shooter or a StatusC on the shooter, no buff
 * is given.
 */
#include "content/level1/SkillBuffC.h"

#include "combat/StatusC.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/Bullet.h"

#include <algorithm>

using namespace engine;

namespace content {

void SkillBuffC::Start() {
    auto* bullet = GetComponent<rpg::Bullet>();
    GameObject* caster = bullet ? bullet->shooter.get() : nullptr;
    if (auto* status = caster ? caster->GetComponent<StatusC>() : nullptr) {
        // Barriers start from a quarter of maximum health: 200 health at 10 percent gives 50 * 10
        // / 100 = 5.
        const int base = buffId == 3 || buffId == 4 ? status->addAtk : status->maxHealth / 4;
        status->ApplyBuff(buffId, duration, std::max(1, base * percent / 100));
    }
    if (removeAfter) Destroy(gameObject());
}

} // namespace content

/*
 * Turns the saved player record into the Level1 player's starting strength. The status is filled
 * first; then the skill bar is rebuilt and the bought skills' cool-downs and damage are written
 * into the skill data and its templates. Without a record nothing is changed.
 */
#include "content/level1/AdventurerSetup.h"

#include "combat/StatusC.h"
#include "content/GameAssets.h"
#include "content/level1/Level1Content.h"
#include "content/level1/SkillBuffC.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/SkillDataC.h"
#include "state/PlayerData.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace content {

void AdventurerSetup::Awake() {
    GameAssets* assets = GameAssets::Of(Engine::current());
    PlayerData* record = assets ? assets->playerData() : nullptr;
    if (!record) return;
    const PlayerData::Player& p = record->player;
    if (auto* status = GetComponent<StatusC>()) {
        status->level = std::max(1, p.playerLevel);
        status->maxHealth = status->totalMaxHealth = status->health = std::max(1, p.maxHealth);
        // The same bite as in the missions; defence counts its upgrade percent in tenths.
        status->atk = 20 + 2 * p.maxDamage;
        // A maxDefence of 1.2 becomes 12; a negative one becomes 0.
        status->def = std::max(0, int(std::nearbyint(p.maxDefence * 10.0f)));
    }
    auto* attack = GetComponent<rpg::CharacterAttack>();
    auto* skills = GetComponent<rpg::SkillDataC>();
    if (!attack || !skills) return;
    // Every slot starts at -1, which marks it as empty, so a locked skill stays off the bar.
    attack->skillShortcuts.assign(skills->skill.size(), -1);
    // The two lists may differ in length; only the slots both have are filled.
    for (size_t k = 0; k < skills->skill.size() && k < p.skills.size(); ++k) {
        if (!p.skills[k].unlock) continue;
        attack->skillShortcuts[k] = int(k);
        rpg::SkillSetting& s = skills->skill[k];
        s.coolDown = p.skills[k].coolDownTime;
        if (GameObject* t = s.skillTemplate.get()) {
            // Written on the template's own components. The values are assigned, not added, so a
            // second run gives the same result: an extra 30 makes 130 percent.
            for (rpg::Bullet* bullet : t->GetComponentsInChildren<rpg::Bullet>(true))
                bullet->damagePercent = 100 + p.skills[k].damagePercent;
            for (SkillBuffC* buff : t->GetComponentsInChildren<SkillBuffC>(true))
                buff->percent = p.skills[k].damagePercent;
        }
    }
    // The companion is not bought: the pack shrine teaches it once, for good.
    if (size_t(kCompanionShortcut) < skills->skill.size() && PlayerPrefs::GetInt(kCompanionSkillKey) == 1)
        attack->skillShortcuts[size_t(kCompanionShortcut)] = kCompanionShortcut;
}

} // namespace content

// SkillSlot: one slot of the skill tree: which skill, what unlocks it and what learning it costs.
#pragma once

#include <string>
#include <vector>

namespace rpg {

struct SkillSlot {
    std::string skillName;
    int skillId = 0;
    std::vector<int> unlockConditionId;
    int unlockLevel = 1;
    int skPointUse = 1;
    bool learned = false;
    bool locked = false;
};

} // namespace rpg

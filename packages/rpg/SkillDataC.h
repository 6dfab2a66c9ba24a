// SkillDataC: the skill database; the attack component casts skills by their index here.
#pragma once

#include "engine/core/Behaviour.h"
#include "packages/rpg/SkillSetting.h"

#include <vector>

namespace rpg {

class SkillDataC final : public engine::Behaviour {
    KES_COMPONENT(SkillDataC, engine::Behaviour)
public:
    std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);
};

} // namespace rpg

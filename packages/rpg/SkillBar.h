// SkillBar: the skill shortcuts on screen: each slot's icon from its skill, and while the skill
// cools down its shade and the seconds left.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/rpg/SkillShortCutUI.h"

#include <vector>

namespace rpg {

class CharacterAttack;

class SkillBar final : public engine::Behaviour {
    KES_COMPONENT(SkillBar, engine::Behaviour)
public:
    engine::Ref<CharacterAttack> attack;
    // One per shortcut, in shortcut order.
    std::vector<SkillShortCutUI> shortcuts;

    void Update() override;
};

} // namespace rpg

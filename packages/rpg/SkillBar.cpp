/*
 * Copies skill icons and cool-downs from the attack component to the screen each frame, using a
 * slot's position as the skill index.
 */
#include "packages/rpg/SkillBar.h"

#include "engine/core/GameObject.h"
#include "packages/rpg/CharacterAttack.h"

#include <cmath>

using namespace engine;

namespace rpg {

void SkillBar::Update() {
    if (!attack) return;
    for (size_t i = 0; i < shortcuts.size(); ++i) {
        SkillShortCutUI& slot = shortcuts[i];
        const SkillSetting* skill = attack->SkillAt(int(i));
        // A missing skill or an empty sprite name leaves the previous icon in place.
        if (slot.skillIcon && skill && !skill->iconSprite.empty()) slot.skillIcon->sprite = skill->iconSprite;
        const float left = attack->CooldownLeft(int(i));
        if (slot.coolDownBackground) slot.coolDownBackground->SetActive(left > 0.0f);
        // Rounded up, so 2.3 seconds shows "3" and the text never reads 0 while the skill still
        // cools down.
        if (slot.coolDownText)
            slot.coolDownText->text = left > 0.0f ? std::to_string(int(std::ceil(left))) : "";
    }
}

} // namespace rpg

// SkillShortCutUI: the widgets of one skill shortcut: its icon, the shade shown while it cools
// down, and the seconds left.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rpg {

struct SkillShortCutUI {
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::GameObject> coolDownBackground;
    engine::Ref<engine::Text> coolDownText;
};

} // namespace rpg

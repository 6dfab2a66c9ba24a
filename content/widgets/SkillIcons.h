// SkillIcons: the painted pictures of the skills, made in code when the content is registered:
// a round badge in the skill's colour, lit from above, with its sign in white over a soft shadow.
// The skill panel, the mission bar and the free-roam bars show the same pictures.
#pragma once

#include <string>

namespace content::widgets {

class SkillIcons {
public:
    // Registers every icon once (later calls do nothing).
    static void Register();

    // The hunter's skills (the skill panel, the mission bar, Level1's bar).
    static inline const std::string kClaws = "skill_rending_claws";
    static inline const std::string kPounce = "skill_lightning_pounce";
    static inline const std::string kFire = "skill_fire_fury";
    static inline const std::string kHide = "skill_iron_hide";
    // The Arena's skills.
    static inline const std::string kBolt = "skill_bolt";
    static inline const std::string kBomb = "skill_bomb";
    static inline const std::string kWhirl = "skill_whirl";
    static inline const std::string kCompanion = "skill_companion";

    // The hunter's four in key order.
    static const std::string& HunterIcon(int index);
    // The icon of a skill by the name the bars show ("Fire Fury", "Spirit Wolf", "Bomb"...), or
    // an empty name for a skill without one.
    static const std::string& ForSkill(const std::string& skillName);
};

} // namespace content::widgets

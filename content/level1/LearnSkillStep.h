// LearnSkillStep: the pack shrine's event step: the player learns the skill of shortcut `shortcut`
// for the free-roam worlds, kept in the preference `prefKey` so it stays learned after a quit, then
// the event goes on.
#pragma once

#include "packages/rpg/EventStep.h"

#include <string>

namespace content {

class LearnSkillStep final : public rpg::EventStep {
    KES_COMPONENT(LearnSkillStep, rpg::EventStep)
public:
    int shortcut = 4;
    std::string prefKey;

protected:
    void Begin() override;
};

} // namespace content

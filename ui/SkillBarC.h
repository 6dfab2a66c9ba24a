// SkillBarC: the skill bar of the world scenes along the bottom of the screen: one button per skill
// with its picture, its key (1 to 4), its name, the seconds it still cools down, and "LOCKED" for a
// skill not bought yet. Pressing a button (touch or click) casts the skill as its key does.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

class SkillBarC final : public engine::Behaviour {
    KES_COMPONENT(SkillBarC, engine::Behaviour)
public:
    // The character whose skills are shown; the object tagged "Player" when unset.
    engine::Ref<engine::GameObject> player;
    std::vector<std::string> skillNames;
    // The picture of each slot (a registered texture); a slot without one shows its text only.
    std::vector<std::string> iconNames;
    float slotSize = 96.0f;
    float gap = 10.0f;

    void OnGUI() override;

    // The text of slot k as drawn.
    std::string SlotText(int k) const;
    bool SlotLocked(int k) const;
    // The rectangle of slot k on the current screen.
    engine::Rect SlotRect(int k) const;
};

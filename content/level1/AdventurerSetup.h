// AdventurerSetup: on the Level1 player: when it is created, its status takes the player record's
// upgraded health, attack, defence and level, and its skill bar the skills bought in the menu
// (locked ones stay off the bar), each with the record's cool-down and extra damage.
#pragma once

#include "engine/core/Behaviour.h"

namespace content {

class AdventurerSetup final : public engine::Behaviour {
    KES_COMPONENT(AdventurerSetup, engine::Behaviour)
public:
    void Awake() override;
};

} // namespace content

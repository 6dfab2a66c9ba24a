// PersonalSpace: an NPC keeps its distance from the player: whenever the player comes nearer than
// `radius` (on the ground plane), the NPC steps back out to it, so a walking NPC goes round the
// player instead of through it.
#pragma once

#include "engine/core/Behaviour.h"

namespace content {

class PersonalSpace final : public engine::Behaviour {
    KES_COMPONENT(PersonalSpace, engine::Behaviour)
public:
    float radius = 1.6f;

    void LateUpdate() override;
};

} // namespace content

// BlessingStep: the moon shrine's event step: the player is granted the magic barrier (magic
// defence) and faith (magic attack) for a while, then the event goes on.
#pragma once

#include "packages/rpg/EventStep.h"

namespace content {

class BlessingStep final : public rpg::EventStep {
    KES_COMPONENT(BlessingStep, rpg::EventStep)
public:
    float duration = 30.0f;
    int magicDefence = 12;
    int magicAttack = 15;

protected:
    void Begin() override;
};

} // namespace content

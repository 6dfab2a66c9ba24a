// GainEXPC: gives the player's status its experience once, when the component first runs.
#pragma once

#include "engine/core/Behaviour.h"

class GainEXPC final : public engine::Behaviour {
    KES_COMPONENT(GainEXPC, engine::Behaviour)
public:
    int expGain = 20;
    void Start() override;

private:
    engine::Ref<engine::GameObject> player;
};

// ManaRegen: a character's mana comes back slowly: `amount` every `interval` seconds of game time
// while its status lives, up to its maximum (time stands still under a pause, so does the mana).
#pragma once

#include "engine/core/Behaviour.h"

class ManaRegen final : public engine::Behaviour {
    KES_COMPONENT(ManaRegen, engine::Behaviour)
public:
    int amount = 2;
    float interval = 1.0f;

    void Update() override;

private:
    float wait_ = 0.0f;
};

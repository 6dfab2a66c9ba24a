// Turntable: turns a shown model slowly about its vertical axis, as menus present a character.
#pragma once

#include "engine/core/Behaviour.h"

namespace content {

class Turntable final : public engine::Behaviour {
    KES_COMPONENT(Turntable, engine::Behaviour)
public:
    float degreesPerSecond = 12.0f;
    void Update() override;
};

} // namespace content

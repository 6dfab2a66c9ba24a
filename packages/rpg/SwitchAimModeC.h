// SwitchAimModeC: marks a character whose aim switches mode; it carries no data and does nothing.
#pragma once

#include "engine/core/Behaviour.h"

namespace rpg {

class SwitchAimModeC final : public engine::Behaviour {
    KES_COMPONENT(SwitchAimModeC, engine::Behaviour)
};

} // namespace rpg

// MountLegacyC: the legacy clips of a mount.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace rpg {

class MountLegacyC final : public engine::Behaviour {
    KES_COMPONENT(MountLegacyC, engine::Behaviour)
public:
    std::string idleAnimation;
    std::string movingAnimation;
    std::string getOnAnimation;
    std::string getOffAnimation;
    std::string ridingAnimation;
};

} // namespace rpg

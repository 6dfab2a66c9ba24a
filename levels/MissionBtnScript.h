// MissionBtnScript: the parts of a mission button: lock marker, highlight of the active mission
// and the mission's name.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MissionBtnScript final : public engine::Behaviour {
    KES_COMPONENT(MissionBtnScript, engine::Behaviour)
public:
    engine::Ref<engine::Image> LockImage;
    engine::Ref<engine::Image> SelectedImage;
    engine::Ref<engine::Text> LevelName;
};

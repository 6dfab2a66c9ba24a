// MissionGroupController: the parts of a mission group button: its name and the highlight shown
// on the chosen group.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MissionGroupController final : public engine::Behaviour {
    KES_COMPONENT(MissionGroupController, engine::Behaviour)
public:
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> selectedImage;
    engine::Ref<engine::Image> lockImage; // shown on a group not yet unlocked
};

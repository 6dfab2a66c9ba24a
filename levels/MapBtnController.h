// MapBtnController: the parts of a map button on the map panel of the selection screen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MapBtnController final : public engine::Behaviour {
    KES_COMPONENT(MapBtnController, engine::Behaviour)
public:
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Image> lockImage; // shown on a map not yet unlocked
};

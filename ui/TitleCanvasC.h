// TitleCanvasC: marks the menu's title canvas; it has no behaviour of its own.
#pragma once

#include "engine/core/Behaviour.h"

class TitleCanvasC final : public engine::Behaviour {
    KES_COMPONENT(TitleCanvasC, engine::Behaviour)
};

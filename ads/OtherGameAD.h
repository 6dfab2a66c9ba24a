// OtherGameAD: a button's handler that opens another game's store page.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class OtherGameAD final : public engine::Behaviour {
    KES_COMPONENT(OtherGameAD, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);
    void OtherGameADOnClick(std::string url);
};

// GuiSystem: starts the immediate-mode GUI's frame in the runtime's GUI phase, before the
// behaviours' OnGUI calls record what they draw.
#pragma once

#include "engine/runtime/Subsystem.h"

namespace engine {

class GuiSystem final : public Subsystem {
public:
    void GuiBegin() override;
};

} // namespace engine

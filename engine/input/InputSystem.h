// InputSystem: turns what was fed to Input since the last frame into this frame's key edges.
#pragma once

#include "engine/runtime/Subsystem.h"

namespace engine {

class InputSystem final : public Subsystem {
public:
    InputSystem();
    ~InputSystem() override;
    void FrameBegin() override;
};

} // namespace engine

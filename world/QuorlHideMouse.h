// QuorlHideMouse: keeps the cursor hidden and held in the window; Escape lets it go and takes it
// again.
#pragma once

#include "engine/core/Behaviour.h"

namespace Quorl::Example::Player {

class QuorlHideMouse final : public engine::Behaviour {
    KES_COMPONENT(QuorlHideMouse, engine::Behaviour)
public:
    bool MouseToggle = false;

    void Start() override;
    void Update() override;

private:
    void Hide();
};

} // namespace Quorl::Example::Player

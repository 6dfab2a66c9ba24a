// ShowTip: a tip picture (the controls) in the lower right of the screen; "h" hides and shows it.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class ShowTip final : public engine::Behaviour {
    KES_COMPONENT(ShowTip, engine::Behaviour)
public:
    // The picture's texture name.
    std::string tip;

    void Update() override;
    void OnGUI() override;
    bool shown() const { return show; }

private:
    bool show = true;
};

// DeviceHint: a caption that tells the player how to work the screen with what is in their hands:
// its own text for keys, mouse and gamepad, or `touchText` once the player uses the touch screen
// (from the start on a phone). It sits on the caption's object, beside its Text.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>

class DeviceHint final : public engine::Behaviour {
    KES_COMPONENT(DeviceHint, engine::Behaviour)
public:
    std::string touchText;

    void Start() override;
    void Update() override;

private:
    std::string keysText_;
    bool touchShown_ = false;
};

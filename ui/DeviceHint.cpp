/*
 * Switches the caption between touchText and the text it had at Start, writing it only when the
 * last used device changes to or from touch.
 */
#include "ui/DeviceHint.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

using namespace engine;

void DeviceHint::Start() {
    if (auto* text = GetComponent<Text>()) keysText_ = text->text;
    Update();
}

void DeviceHint::Update() {
    const bool touch = Input::lastDevice() == InputDevice::Touch;
    if (touch == touchShown_) return;
    auto* text = GetComponent<Text>();
    if (!text) return;
    touchShown_ = touch;
    text->SetText(touch ? touchText : keysText_);
}

// CameraSettingsPanel: the settings window's camera page: how fast the mouse and the right stick
// turn the view, and inverted up-and-down look. Stored and applied as the sliders move.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class CameraSettingsPanel final : public engine::Behaviour {
    KES_COMPONENT(CameraSettingsPanel, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::Slider> mouseSlider;
    engine::Ref<engine::Slider> stickSlider;
    engine::Ref<engine::Text> txtMouse;
    engine::Ref<engine::Text> txtStick;
    engine::Ref<engine::Text> txtInvert;

    void Start() override;
    void Update() override;

    void ChangeMouseSensitivity(float value);
    void ChangeStickSensitivity(float value);
    void ToggleInvert();
};

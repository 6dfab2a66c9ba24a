/*
 * Links two sensitivity sliders and an invert switch to the stored settings. Start fills the
 * sliders and subscribes the change methods, which hand new values to DesktopSettings. Update
 * reads the values back from Input for the labels, so these also follow changes made elsewhere;
 * unset sliders and labels are skipped.
 */
#include "ui/CameraSettingsPanel.h"

#include "engine/input/Input.h"
#include "engine/platform/Format.h"
#include "ui/DesktopSettings.h"
#include "ui/MenuSound.h"

#include <cmath>

using namespace engine;

void CameraSettingsPanel::RegisterMethods(MethodTable& table) {
    table.Add("ChangeMouseSensitivity", &CameraSettingsPanel::ChangeMouseSensitivity);
    table.Add("ChangeStickSensitivity", &CameraSettingsPanel::ChangeStickSensitivity);
    table.Add("ToggleInvert", &CameraSettingsPanel::ToggleInvert);
}

void CameraSettingsPanel::Start() {
    if (Slider* s = mouseSlider.get()) {
        // Set silently and before subscribing, so that showing the current value is not taken for
        // a change and written back.
        s->SetValueWithoutNotify(Input::mouseSensitivity());
        s->onValueChanged.Subscribe(this, &CameraSettingsPanel::ChangeMouseSensitivity);
    }
    if (Slider* s = stickSlider.get()) {
        s->SetValueWithoutNotify(Input::stickSensitivity());
        s->onValueChanged.Subscribe(this, &CameraSettingsPanel::ChangeStickSensitivity);
    }
}

void CameraSettingsPanel::Update() {
    // Rounds to two decimals: 1.234 becomes 123.4, then 123, and shows as 1.23×.
    auto times = [](float v) { return FormatFloat(std::round(v * 100.0f) / 100.0f) + "×"; };
    if (Text* t = txtMouse.get()) t->SetText(times(Input::mouseSensitivity()));
    if (Text* t = txtStick.get()) t->SetText(times(Input::stickSensitivity()));
    if (Text* t = txtInvert.get()) t->SetText(Input::invertY() ? "ON" : "OFF");
}

void CameraSettingsPanel::ChangeMouseSensitivity(float value) {
    DesktopSettings::SetMouseSensitivity(value);
}

void CameraSettingsPanel::ChangeStickSensitivity(float value) {
    DesktopSettings::SetStickSensitivity(value);
}

void CameraSettingsPanel::ToggleInvert() {
    PlayMenuSound(SoundManager::Audio::other);
    DesktopSettings::SetInvertLook(!Input::invertY());
}

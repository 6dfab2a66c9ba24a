/*
 * Keeps the player's choices in PlayerPrefs and hands them to the engine's input, screen and
 * quality settings. ApplyStored starts from the default bindings, lays the stored ones over them,
 * then applies look, UI scale and render scale, replacing values out of range. The setters store
 * and apply at once, so both sides stay in step. Bindings are written by Describe and read back by
 * Parse, which must agree on the format.
 */
#include "ui/DesktopSettings.h"

#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

using namespace engine;

const std::string DesktopSettings::BindingKeyPrefix = "Binding";
const std::string DesktopSettings::MouseSensitivityKey = "MouseSensitivity";
const std::string DesktopSettings::StickSensitivityKey = "StickSensitivity";
const std::string DesktopSettings::InvertLookKey = "InvertLook";
const std::string DesktopSettings::UiScaleKey = "UiScale";
const std::string DesktopSettings::PauseOnFocusLossKey = "PauseOnFocusLoss";
const std::string DesktopSettings::RenderScaleKey = "RenderScale";

namespace {

float Sensitivity(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return 1.0f;
    float v = PlayerPrefs::GetFloat(key, 1.0f);
    // The finite test is needed because NaN fails both comparisons and would pass as in range. A
    // stored 5 is above the maximum of 3 and gives 1.
    if (!std::isfinite(v) || v < DesktopSettings::kMinSensitivity || v > DesktopSettings::kMaxSensitivity) {
        Debug::LogWarning("Settings: {} {} is out of range, using 1", key, v);
        return 1.0f;
    }
    return v;
}

// Look settings are sent as one set, so changing one of them reads the other two back from the
// preferences.
void ApplyLook() {
    Input::SetLookSettings(Sensitivity(DesktopSettings::MouseSensitivityKey),
                           Sensitivity(DesktopSettings::StickSensitivityKey),
                           PlayerPrefs::GetInt(DesktopSettings::InvertLookKey) != 0);
}

void Store(const std::string& action) {
    PlayerPrefs::SetString(DesktopSettings::BindingKeyPrefix + action, DesktopSettings::Describe(action));
}

// "key name|pad name"; either side may be empty (unbound). False when a side is not a key of its kind.
bool Parse(const std::string& text, KeyCode& key, KeyCode& pad) {
    // "k|joystick button 0" splits into "k" and "joystick button 0". Text without a bar is
    // rejected, while "|" alone is valid and leaves both sides None.
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return false;
    const std::string keyName = text.substr(0, bar), padName = text.substr(bar + 1);
    key = pad = KeyCode::None;
    if (!keyName.empty()) {
        auto k = KeyFromName(keyName);
        // A gamepad button on the key side is refused, as is a key on the pad side below, so the
        // two columns cannot mix.
        if (!k || InputBindings::IsGamepadButton(*k)) return false;
        key = *k;
    }
    if (!padName.empty()) {
        auto p = KeyFromName(padName);
        if (!p || !InputBindings::IsGamepadButton(*p)) return false;
        pad = *p;
    }
    return true;
}

} // namespace

std::string DesktopSettings::Describe(const std::string& action) {
    const InputBinding* b = InputBindings::Find(action);
    // An unknown action reads the same as one with both sides unbound.
    if (!b) return "|";
    return (b->key == KeyCode::None ? "" : KeyName(b->key)) + "|" +
           (b->pad == KeyCode::None ? "" : KeyName(b->pad));
}

void DesktopSettings::ApplyStored() {
    // Stored entries are laid over a known table, so calling this again does not build on earlier
    // binds.
    InputBindings::ResetToDefaults();
    for (const InputBinding& def : InputBindings::Defaults()) {
        const std::string prefKey = BindingKeyPrefix + def.name;
        if (!PlayerPrefs::HasKey(prefKey)) continue;
        const std::string text = PlayerPrefs::GetString(prefKey);
        KeyCode key, pad;
        if (!Parse(text, key, pad)) {
            Debug::LogWarning(
                "Controls: the stored binding '{}' of {} cannot be read; using the default ({})", text,
                def.label, Describe(def.name));
            continue;
        }
        // An empty side is skipped and leaves that side as it stands at this point. Bind may also
        // move a key away from another action.
        if (key != KeyCode::None) InputBindings::Bind(def.name, key);
        if (pad != KeyCode::None) InputBindings::Bind(def.name, pad);
    }
    ApplyLook();
    float scale = PlayerPrefs::HasKey(UiScaleKey) ? PlayerPrefs::GetFloat(UiScaleKey, 1.0f) : 1.0f;
    // The small tolerance lets the end values 0.9 and 1.5 pass despite float rounding; 1.6 falls
    // back to 1.
    if (!std::isfinite(scale) || scale < 0.9f - 1e-4f || scale > 1.5f + 1e-4f) {
        Debug::LogWarning("Settings: UI scale {} is out of range, using 100%", scale);
        scale = 1.0f;
    }
    Screen::SetUiScale(scale);
    // An absent preference gives 0, which means auto and passes the range check.
    float render = PlayerPrefs::GetFloat(RenderScaleKey, 0.0f);
    if (!std::isfinite(render) || render < 0.0f || render > 1.0f + 1e-4f) {
        Debug::LogWarning("Settings: resolution scale {} is out of range, using auto", render);
        render = 0.0f;
    }
    QualitySettings::SetRenderScaleSetting(render);
}

void DesktopSettings::SetRenderScale(float scale) {
    QualitySettings::SetRenderScaleSetting(scale);
    // Stores what QualitySettings reports after the call rather than the argument, so the
    // preference matches the setting in force.
    PlayerPrefs::SetFloat(RenderScaleKey, QualitySettings::renderScaleSetting());
}

std::string DesktopSettings::Bind(const std::string& action, KeyCode key) {
    bool ok = false;
    const std::string swapped = InputBindings::Bind(action, key, &ok);
    // An empty result alone could also mean that no other action had the key; ok tells a refused
    // bind apart, and then nothing is stored.
    if (!ok) return {};
    Store(action);
    // The other action's entry must be rewritten too, or its old text would claim the key again at
    // the next ApplyStored.
    if (!swapped.empty()) Store(swapped);
    return swapped;
}

void DesktopSettings::ResetBindings() {
    InputBindings::ResetToDefaults();
    // With the entries gone, the next ApplyStored skips these actions and they keep their
    // defaults.
    for (const InputBinding& b : InputBindings::All())
        PlayerPrefs::DeleteKey(BindingKeyPrefix + b.name);
}

void DesktopSettings::SetMouseSensitivity(float v) {
    // Clamped before storing, so the value passes the range check when read back: 5 is stored as
    // 3.
    PlayerPrefs::SetFloat(MouseSensitivityKey, std::clamp(v, kMinSensitivity, kMaxSensitivity));
    ApplyLook();
}

void DesktopSettings::SetStickSensitivity(float v) {
    PlayerPrefs::SetFloat(StickSensitivityKey, std::clamp(v, kMinSensitivity, kMaxSensitivity));
    ApplyLook();
}

void DesktopSettings::SetInvertLook(bool on) {
    PlayerPrefs::SetInt(InvertLookKey, on ? 1 : 0);
    ApplyLook();
}

void DesktopSettings::SetUiScale(float scale) {
    Screen::SetUiScale(scale);
    PlayerPrefs::SetFloat(UiScaleKey, Screen::uiScale());
}

bool DesktopSettings::PauseOnFocusLoss() {
    // The key's absence counts as yes, so only a stored 0 turns the pause off.
    return !PlayerPrefs::HasKey(PauseOnFocusLossKey) || PlayerPrefs::GetInt(PauseOnFocusLossKey) != 0;
}

void DesktopSettings::SetPauseOnFocusLoss(bool on) {
    PlayerPrefs::SetInt(PauseOnFocusLossKey, on ? 1 : 0);
}

// DesktopSettings: the player's desktop preferences — control bindings, look sensitivity and
// invert, UI scale, pausing when the window loses focus — stored as preferences, applied at start
// and at once when changed. (Fullscreen and the window size live with the window's own file.)
#pragma once

#include "engine/input/KeyCode.h"

#include <string>

class DesktopSettings {
public:
    static const std::string BindingKeyPrefix; // + action name: "key name|gamepad button name"
    static const std::string MouseSensitivityKey;
    static const std::string StickSensitivityKey;
    static const std::string InvertLookKey;
    static const std::string UiScaleKey;
    static const std::string PauseOnFocusLossKey;
    static const std::string RenderScaleKey; // the 3D scene's resolution scale; 0 (or absent) is auto

    static constexpr float kMinSensitivity = 0.25f;
    static constexpr float kMaxSensitivity = 3.0f;

    // Reads every stored choice and applies it (bindings, look, UI scale). A stored binding that
    // cannot be read, or names a key of the wrong kind, keeps the default with a warning.
    static void ApplyStored();

    // Binds and stores (both actions when the key was taken and the two swapped); returns the
    // action the key was taken from, or "".
    static std::string Bind(const std::string& action, engine::KeyCode key);
    static void ResetBindings();

    static void SetMouseSensitivity(float value);
    static void SetStickSensitivity(float value);
    static void SetInvertLook(bool on);
    static void SetUiScale(float scale);
    static void SetRenderScale(float scale); // 0: auto
    static bool PauseOnFocusLoss();          // on when never chosen
    static void SetPauseOnFocusLoss(bool on);

    // "k|joystick button 0", as stored.
    static std::string Describe(const std::string& action);
};

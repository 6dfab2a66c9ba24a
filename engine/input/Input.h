// Input: keys, mouse and gamepad as the game reads them, fed by the window or by a test script.
#pragma once

#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace engine {

class Input {
public:
    // Reading, as the game does it.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    // Virtual buttons: "Jump", "Fire1", "Fire2", "Fire3", "Submit", "Cancel".
    static bool GetButton(const std::string& button);
    static bool GetButtonDown(const std::string& button);
    static bool GetButtonUp(const std::string& button);
    // Axes: "Horizontal", "Vertical" (smoothed for keys), "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    static float GetAxis(const std::string& axis);
    static float GetAxisRaw(const std::string& axis);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer position in screen pixels, origin at the bottom left.
    static glm::vec2 mousePosition();
    static bool anyKey();
    static bool anyKeyDown();

    // Feeding, by the window's event pump or a script; takes effect for the next frame.
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(glm::vec2 position);
    static void AddMouseDelta(glm::vec2 delta);
    static void AddScroll(float delta);
    // Gamepad sticks in -1..1 (y up) and the right trigger in 0..1.
    static void SetGamepadAxes(glm::vec2 leftStick, glm::vec2 rightStick, float rightTrigger);
    // Typed text goes to a receiver that a higher layer installs (the UI's focused input field);
    // `wantsText` says whether anything takes text now, so the window starts and stops typing.
    struct TextReceiver {
        std::function<bool()> wantsText;
        std::function<void(const std::string& utf8)> receive;
    };
    static void SetTextReceiver(TextReceiver receiver);
    static bool wantsText();
    static void ReceiveText(const std::string& utf8);
    // Releases every key and zeroes the axes (focus lost, tests).
    static void ResetAll();

    // Called once at the start of every frame by the engine.
    static void BeginFrame(float unscaledDeltaTime);
};

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

} // namespace engine

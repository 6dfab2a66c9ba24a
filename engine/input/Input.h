// Input: keys, mouse and gamepad as the game reads them, fed by the window or by a test script.
#pragma once

#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the player used last: keys and mouse, a gamepad, or a touch screen.
enum class InputDevice { KeyboardMouse, Gamepad, Touch };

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
    // Axes: "Horizontal", "Vertical" (smoothed for keys), "Mouse X", "Mouse Y", "Mouse ScrollWheel",
    // and the camera's "Look X", "Look Y" (right stick, or the mouse while looking).
    static float GetAxis(const std::string& axis);
    static float GetAxisRaw(const std::string& axis);
    // The player's actions through the binding table (InputBindings): "MoveForward", "Run",
    // "Jump", "Bite", "FireAttack", "Pause", "Submit", "Fullscreen", "Screenshot", ...
    static bool GetAction(const std::string& action);
    static bool GetActionDown(const std::string& action);
    static bool GetActionUp(const std::string& action);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pointer position in screen pixels, origin at the bottom left.
    static glm::vec2 mousePosition();
    static bool anyKey();
    static bool anyKeyDown();
    // The first key, mouse button or gamepad button pressed this frame (KeyCode::None if none),
    // for a settings screen waiting for the key to bind.
    static KeyCode FirstKeyDown();

    // Feeding, by the window's event pump or a script; takes effect for the next frame.
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(glm::vec2 position);
    static void AddMouseDelta(glm::vec2 delta);
    static void AddScroll(float delta);
    // Gamepad sticks in -1..1 (y up) and the right trigger in 0..1.
    static void SetGamepadAxes(glm::vec2 leftStick, glm::vec2 rightStick, float rightTrigger);
    // How far the look axes ("Mouse X"/"Mouse Y") turn for the mouse and for the right stick
    // (1 = as shipped), and whether looking up and down is inverted. Kept over ResetAll().
    static void SetLookSettings(float mouseSensitivity, float stickSensitivity, bool invertY);
    static float mouseSensitivity();
    static float stickSensitivity();
    static bool invertY();
    // Typed text goes to a receiver that a higher layer installs (the UI's focused input field);
    // `wantsText` says whether anything takes text now, so the window starts and stops typing.
    struct TextReceiver {
        std::function<bool()> wantsText;
        std::function<void(const std::string& utf8)> receive;
    };
    static void SetTextReceiver(TextReceiver receiver);
    static bool wantsText();
    static void ReceiveText(const std::string& utf8);
    // The device of the last key or button pressed, stick pushed or screen touched (a mouse button
    // leaves it as it is: it goes with either); the feeder reports touches, which reach the game as
    // mouse presses.
    static InputDevice lastDevice();
    static void NoteDevice(InputDevice device);
    // The device a fresh input state starts on (at ResetAll, so with a new engine too), and now:
    // keys and mouse, or the touch screen where that is the screen's own pointer (a phone), so its
    // on-screen controls show before the first touch. Kept over ResetAll().
    static void SetStartDevice(InputDevice device);
    // Releases every key and zeroes the axes (focus lost, tests).
    static void ResetAll();

    // Fingers on a touch screen. The first finger down reaches the game as the mouse (its pointer
    // and left button, as the window's events deliver it); every other finger down meanwhile is fed
    // here, so that the UI can let two thumbs act at once (the stick and BITE).
    enum class TouchPhase : uint8_t { Began, Moved, Ended };
    struct Touch {
        int64_t id = 0;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0.0f}; // screen pixels, origin at the bottom left
    };
    static void FeedTouch(int64_t id, TouchPhase phase, glm::vec2 position);
    // What those fingers did before this frame, in order.
    static const std::vector<Touch>& touches();

    // One change fed to Input, as a recorder sees it (keys, pointer, wheel, gamepad, text, reset).
    struct Feed {
        enum class Kind : uint8_t {
            Key,
            MousePosition,
            MouseDelta,
            Scroll,
            GamepadAxes,
            Text,
            ResetAll,
            Device,
            Touch
        };
        Kind kind = Kind::Key;
        KeyCode key = KeyCode::None;
        bool down = false;
        glm::vec2 a{0.0f}, b{0.0f}; // position or delta; the gamepad's left and right sticks
        float value = 0.0f;         // scroll, or the gamepad's right trigger
        std::string text;
        InputDevice device = InputDevice::KeyboardMouse; // the device the player last used
        Touch touch;                                     // a finger beyond the mouse's
    };
    // Told of every change fed from now on, before it takes effect (none: nothing is told).
    static void SetFeedObserver(std::function<void(const Feed&)> observer);
    // Applies a recorded change exactly as it was fed.
    static void Apply(const Feed& feed);

    // Capture: while one is held (an input-capturing modal layer such as a full-screen ad), every
    // reader sees the keys, buttons, actions, axes and the mouse as idle, except one inside a
    // CaptureOwner scope (the UI layer acting for the modal). When the last capture ends, whatever
    // is still held stays unseen until it is released, so the press that closed the modal does not
    // also act on the screen beneath it.
    static void PushCapture();
    static void PopCapture();
    static bool captured();
    // Reads inside this scope see the input as it is, captured or not.
    class CaptureOwner {
    public:
        CaptureOwner();
        ~CaptureOwner();
        CaptureOwner(const CaptureOwner&) = delete;
        CaptureOwner& operator=(const CaptureOwner&) = delete;
    };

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

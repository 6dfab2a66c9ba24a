// SdlInput: feeds Input from SDL events: keyboard, mouse (position, buttons, wheel and relative
// motion for the mouse axes), text typed into a focused input field, and gamepads with hot-plug
// (left stick: Horizontal/Vertical, right stick: Mouse X/Y, A: Jump, X or right trigger: Fire1,
// Start: button 7, which the bindings make Pause), and the fingers on a touch screen beyond the
// first (which SDL turns into the mouse). Also applies the Cursor's lock state and visibility to the
// window.
#pragma once

#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

struct SDL_Window;
union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // `windowSize` is in window coordinates and `pixelScale` turns them into drawable pixels, so
    // Input::mousePosition is in the same pixels as Screen (origin at the bottom left).
    void HandleEvent(const SDL_Event& event, glm::ivec2 windowSize, float pixelScale = 1.0f);
    // Applies Cursor::lockState() and Cursor::visible() to the window when they change.
    void ApplyCursor(SDL_Window* window);
    // Releases everything held (the window lost focus).
    void ReleaseAll();

    int gamepadCount() const { return int(pads_.size()); }

    // Whether the screen's main pointer is a finger (a phone or tablet's browser). The desktop
    // says no even with a touch screen: it starts on keys and mouse, and a touch switches.
    static bool TouchFirst();

    static std::optional<KeyCode> KeyFromSdl(int sdlKeycode);
    static std::optional<KeyCode> KeyFromGamepadButton(int sdlButton);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        glm::vec2 left{0.0f}, right{0.0f};
        float trigger = 0.0f;
        std::array<bool, size_t(KeyCode::Count)> held{};
    };
    // A finger event: the first finger down goes on as SDL's touch mouse; the others are fed as
    // touches of their own.
    void HandleFinger(const SDL_Event& event, glm::ivec2 windowSize, float pixelScale);
    void SetDeviceKey(KeyCode key, bool down);
    void SetPadKey(Pad& pad, KeyCode key, bool down);
    void Refresh(KeyCode key);
    void PushPadAxes();

    std::array<bool, size_t(KeyCode::Count)> device_{}; // keyboard and mouse
    std::map<int, Pad> pads_;                           // by joystick instance id
    int appliedLock_ = -1;
    int appliedVisible_ = -1;
    std::optional<int64_t> mouseFinger_; // the finger SDL hands on as its touch mouse
};

} // namespace engine

/*
 * Translates SDL events into feeds for Input and carries the game's cursor and typing state back
 * to SDL. Held keys are remembered per source, one set for keyboard and mouse and one for each
 * open gamepad, and a key is fed as down while at least one source holds it. HandleEvent is the
 * way in for events; ApplyCursor runs the other way and has to be called again after the cursor
 * state or text focus changes. Gamepads are opened when SDL announces them and closed on removal
 * or in the destructor.
 */
#include "engine/input/SdlInput.h"

#include "engine/input/Input.h"
#include "engine/platform/Debug.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

#include <algorithm>

namespace engine {

namespace {
// The negative end of Sint16 reaches one step further than the positive: -32768 / 32767 is just
// below -1, so the clamp keeps the result in range.
float Axis(Sint16 v) {
    return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f);
}
} // namespace

SdlInput::SdlInput() = default;

// In a browser the media query tells whether the main pointer is a coarse one, such as a finger; a
// browser without matchMedia counts as no. Other builds answer false.
bool SdlInput::TouchFirst() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT(
               { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

// Takes SDL's layout-dependent key codes, not physical positions. The three range checks need
// letters, digits and function keys to be consecutive in KeyCode too: SDLK_c is SDLK_a + 2 and so
// becomes KeyCode::A + 2. Keys without a match give nullopt, and HandleEvent drops them.
std::optional<KeyCode> SdlInput::KeyFromSdl(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    // Both Enter keys feed the same KeyCode, so a binding to Return answers to either.
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return std::nullopt;
    }
}

// The d-pad becomes the arrow keys, not joystick buttons, so it moves the player through the arrow
// extras of the move actions, and InputBindings treats it as a keyboard key.
std::optional<KeyCode> SdlInput::KeyFromGamepadButton(int b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::JoystickButton0;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::JoystickButton1;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::JoystickButton2;
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyCode::JoystickButton3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return KeyCode::JoystickButton4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return KeyCode::JoystickButton5;
    case SDL_CONTROLLER_BUTTON_BACK:
        return KeyCode::JoystickButton6;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::JoystickButton7;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::DownArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::RightArrow;
    default:
        return std::nullopt;
    }
}

// A key reads as held while the keyboard/mouse or any gamepad holds it.
void SdlInput::Refresh(KeyCode key) {
    bool down = device_[size_t(key)];
    for (auto& [id, pad] : pads_)
        down = down || pad.held[size_t(key)];
    Input::SetKey(key, down);
}

// The flag is stored before Refresh, which reads it back together with the gamepads' flags.
// Letting go of the up arrow while a d-pad still holds up therefore keeps UpArrow down.
void SdlInput::SetDeviceKey(KeyCode key, bool down) {
    device_[size_t(key)] = down;
    Refresh(key);
}

void SdlInput::SetPadKey(Pad& pad, KeyCode key, bool down) {
    pad.held[size_t(key)] = down;
    Refresh(key);
}

void SdlInput::PushPadAxes() {
    // The stick furthest from rest wins when several gamepads are connected.
    glm::vec2 left{0.0f}, right{0.0f};
    float trigger = 0.0f;
    for (auto& [id, pad] : pads_) {
        if (glm::length(pad.left) > glm::length(left)) left = pad.left;
        if (glm::length(pad.right) > glm::length(right)) right = pad.right;
        trigger = std::max(trigger, pad.trigger);
    }
    Input::SetGamepadAxes(left, right, trigger);
}

// Keeps the finger that SDL already delivers as the mouse out of the touch feed, so it does not
// act twice. If finger 1 lands, then 2, only 2 is fed; once 1 lifts, 2 goes on being fed and the
// next finger to land becomes the mouse.
void SdlInput::HandleFinger(const SDL_Event& e, glm::ivec2 windowSize, float pixelScale) {
    // Touches SDL makes of the mouse are the mouse already.
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    const int64_t finger = e.tfinger.fingerId;
    // SDL's own rule: the first finger down while none is tracked becomes the touch mouse, until
    // it is lifted.
    if (e.type == SDL_FINGERDOWN && !mouseFinger_) {
        mouseFinger_ = finger;
        return;
    }
    if (mouseFinger_ == finger) {
        if (e.type == SDL_FINGERUP) mouseFinger_.reset();
        return;
    }
    // Normalised window coordinates, y down, to drawable pixels, y up.
    const glm::vec2 at{e.tfinger.x * float(windowSize.x) * pixelScale,
                       (1.0f - e.tfinger.y) * float(windowSize.y) * pixelScale};
    const Input::TouchPhase phase = e.type == SDL_FINGERDOWN ? Input::TouchPhase::Began
                                    : e.type == SDL_FINGERUP ? Input::TouchPhase::Ended
                                                             : Input::TouchPhase::Moved;
    // In an 800 by 600 window at scale 2, a finger at (0.25, 0.25) arrives here as (400, 900).
    Input::FeedTouch(finger, phase, at);
}

// Lets go of keyboard and mouse keys, whose release events may go elsewhere once the window loses
// focus. Gamepad flags are left alone, so a key that a gamepad also holds stays down.
void SdlInput::ReleaseAll() {
    for (size_t k = 1; k < device_.size(); ++k)
        if (device_[k]) SetDeviceKey(KeyCode(k), false);
}

void SdlInput::HandleEvent(const SDL_Event& e, glm::ivec2 windowSize, float pixelScale) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A repeat changes no held state. Repeated letters still reach a text field, since typed
        // text comes through SDL_TEXTINPUT.
        if (e.key.repeat) break;
        if (auto k = KeyFromSdl(e.key.keysym.sym)) SetDeviceKey(*k, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        Input::ReceiveText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        // The position is scaled to drawable pixels and flipped to a bottom-left origin; the delta
        // below stays in SDL's own units, without pixelScale.
        Input::SetMousePosition(
            {float(e.motion.x) * pixelScale, float(windowSize.y - e.motion.y) * pixelScale});
        // Screen y grows downward, the mouse axis upward.
        Input::AddMouseDelta({float(e.motion.xrel), -float(e.motion.yrel)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The pointer is moved first, so that the press belongs to the place clicked even if no
        // motion event came before it.
        Input::SetMousePosition(
            {float(e.button.x) * pixelScale, float(windowSize.y - e.button.y) * pixelScale});
        // SDL numbers the middle button before the right one, while the game's order is left,
        // right, middle. Further buttons give -1 and are ignored.
        int index = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
        if (index >= 0) SetDeviceKey(KeyCode(int(KeyCode::Mouse0) + index), e.type == SDL_MOUSEBUTTONDOWN);
        // SDL hands a touch on as a left click of its touch mouse.
        if (e.button.which == SDL_TOUCH_MOUSEID && e.type == SDL_MOUSEBUTTONDOWN)
            Input::NoteDevice(InputDevice::Touch);
        break;
    }
    case SDL_FINGERDOWN:
        Input::NoteDevice(InputDevice::Touch);
        HandleFinger(e, windowSize, pixelScale);
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(e, windowSize, pixelScale);
        break;
    case SDL_MOUSEWHEEL:
        // With a flipped wheel SDL reports the opposite sign, so -1 is fed as +1.
        Input::AddScroll(float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) {
            Debug::LogWarning("Cannot open gamepad {}: {}", e.cdevice.which, SDL_GetError());
            break;
        }
        // The added event carries a device index, but the removal, button and axis events carry
        // the instance id, so the map is keyed by the latter.
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (pads_.count(id)) {
            SDL_GameControllerClose(c); // already open: SDL reports pads present at start twice
            break;
        }
        pads_[id].controller = c;
        Debug::Log("Gamepad connected: {}",
                   SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unknown");
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = pads_.find(e.cdevice.which);
        if (it == pads_.end()) break;
        if (it->second.controller) SDL_GameControllerClose(it->second.controller);
        // The flags are copied out because erase destroys them, and the keys are refreshed only
        // after it, so the removed gamepad no longer counts as holding them. A key held elsewhere
        // stays down.
        std::array<bool, size_t(KeyCode::Count)> held = it->second.held;
        pads_.erase(it);
        for (size_t k = 1; k < held.size(); ++k)
            if (held[k]) Refresh(KeyCode(k));
        PushPadAxes();
        Debug::Log("Gamepad disconnected");
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto it = pads_.find(e.cbutton.which);
        if (it == pads_.end()) break;
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (auto k = KeyFromGamepadButton(e.cbutton.button)) SetPadKey(it->second, *k, down);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto it = pads_.find(e.caxis.which);
        if (it == pads_.end()) break;
        Pad& pad = it->second;
        const float v = Axis(e.caxis.value);
        switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.left.x = v;
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.left.y = -v;
            break; // sticks report down as positive
        case SDL_CONTROLLER_AXIS_RIGHTX:
            pad.right.x = v;
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            pad.right.y = -v;
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // The trigger rests at 0, so negative readings are cut off to keep it in 0..1.
            pad.trigger = std::max(0.0f, v);
            break;
        default:
            break;
        }
        PushPadAxes();
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        break;
    default:
        break;
    }
}

// Compares the wanted state with what was last applied, so SDL's mouse mode, grab and cursor are
// touched only on a change.
void SdlInput::ApplyCursor(SDL_Window* window) {
    const int lock = int(Cursor::lockState());
    const int visible = Cursor::visible() ? 1 : 0;
    if (lock != appliedLock_) {
        appliedLock_ = lock;
        // Relative mode goes with Locked and the window grab with Confined; setting both each time
        // means that switching from one to the other also turns the old one off.
        SDL_SetRelativeMouseMode(Cursor::lockState() == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        if (window)
            SDL_SetWindowGrab(window, Cursor::lockState() == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    }
    if (visible != appliedVisible_) {
        appliedVisible_ = visible;
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
    // Text input (and its on-screen keyboard) only while an input field has the focus.
    const bool typing = Input::wantsText();
    // Asks SDL for its current state instead of remembering it, so typing that was started or
    // stopped elsewhere is brought back in line.
    if (typing != bool(SDL_IsTextInputActive())) typing ? SDL_StartTextInput() : SDL_StopTextInput();
}

} // namespace engine

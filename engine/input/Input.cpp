/*
 * Turns raw key, mouse, touch and gamepad feeds into a per-frame view that callers query by key,
 * button, axis or action. Feeders such as SetKey and AddMouseDelta tell an optional observer and
 * then store the value; BeginFrame, run from InputSystem::FrameBegin, moves stored keys, trigger,
 * deltas and touches into the fields the queries read. Key, button and axis reads also pass a
 * capture filter, which blanks them while a modal layer holds a capture, unless a CaptureOwner
 * scope is open. Everything shares one process-wide State and two depth counters, without locking.
 */
#include "engine/input/Input.h"

#include "engine/input/InputBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr size_t kKeys = size_t(KeyCode::Count);

// Fields ending in Fed collect input as it arrives, and BeginFrame hands them to their partners.
// The mouse position and both sticks have no such pair: they change as soon as they are fed.
struct State {
    std::array<bool, kKeys> fed{};     // what the devices or the script say now
    std::array<bool, kKeys> current{}; // this frame
    std::array<bool, kKeys> previous{};
    glm::vec2 mouse{0.0f};
    glm::vec2 mouseDeltaFed{0.0f}, mouseDelta{0.0f};
    std::vector<Input::Touch> touchesFed, touches;
    float scrollFed = 0.0f, scroll = 0.0f;
    glm::vec2 leftStick{0.0f}, rightStick{0.0f};
    // The trigger is latched per frame like the keys, so its press and release edges last one frame.
    float triggerFed = 0.0f, rightTrigger = 0.0f, previousTrigger = 0.0f;
    // Keyboard part of GetAxis; exactly 0 lets the stick take over.
    float smoothH = 0.0f, smoothV = 0.0f;
    // Held when the last capture ended: unseen until released.
    std::array<bool, kKeys> swallowed{};
    bool triggerSwallowed = false;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorVisible = true;
    float mouseSensitivity = 1.0f, stickSensitivity = 1.0f;
    bool invertY = false;
    InputDevice device = InputDevice::KeyboardMouse;
    InputDevice startDevice = InputDevice::KeyboardMouse;
};

State& state() {
    static State s;
    return s;
}

// Capture depth and owner scopes live outside State: ResetAll releases keys, not modal layers.
int captureDepth = 0;
// Not tied to a particular capture: any open scope reads past all captures and swallowed keys.
int ownerDepth = 0;

// True when this read sees nothing: a capture is held and the reader does not own it.
bool Blind() {
    return captureDepth > 0 && ownerDepth == 0;
}
bool Swallowed(KeyCode k) {
    return ownerDepth == 0 && state().swallowed[size_t(k)];
}

bool Held(KeyCode k) {
    return !Blind() && !Swallowed(k) && state().current[size_t(k)];
}
bool Down(KeyCode k) {
    // A press edge: with latched states up, down, down it is true in the second frame alone.
    return !Blind() && !Swallowed(k) && state().current[size_t(k)] && !state().previous[size_t(k)];
}
bool Up(KeyCode k) {
    return !Blind() && !Swallowed(k) && !state().current[size_t(k)] && state().previous[size_t(k)];
}

// Edges are judged per key, so with Down an action fires again when its pad button goes down while
// its keyboard key is already held. A slot holding KeyCode::None never passes, since SetKey
// refuses None.
template <class F> bool ActionTest(const InputBinding& b, F&& test) {
    if (test(b.key) || test(b.pad)) return true;
    for (KeyCode k : b.extras)
        if (test(k) && InputBindings::Uses(b, k)) return true;
    return false;
}

template <class F> bool ActionTest(const std::string& action, F&& test) {
    const InputBinding* b = InputBindings::Find(action);
    return b && ActionTest(*b, test);
}

constexpr float kTriggerThreshold = 0.5f;

// Virtual buttons: "Jump", "Fire1" (the bite, with the right trigger), "Submit" and "Cancel" follow
// the bindings; "Fire2" and "Fire3" are fixed.
template <class F> bool AnyOf(const std::string& button, F&& test, int triggerEdge) {
    // Callers must pass a matching pair: Held with 0, Down with 1, Up with -1. The test covers
    // keys; triggerEdge asks the same question of the analogue trigger.
    if (button == "Jump") return ActionTest("Jump", test);
    if (button == "Submit") return ActionTest("Submit", test);
    if (button == "Cancel") return ActionTest("Pause", test) || test(KeyCode::JoystickButton1);
    if (button == "Fire2")
        return test(KeyCode::LeftAlt) || test(KeyCode::Mouse1) || test(KeyCode::JoystickButton1);
    if (button == "Fire3")
        return test(KeyCode::LeftShift) || test(KeyCode::Mouse2) || test(KeyCode::JoystickButton3);
    if (button != "Fire1") return false;
    if (ActionTest("Bite", test)) return true;
    const State& s = state();
    // The trigger is not a KeyCode and bypasses Held, Down and Up, so the capture and swallow
    // checks are repeated for it.
    if (Blind() || (s.triggerSwallowed && ownerDepth == 0)) return false;
    // 0.4 last frame and 0.6 now is a press, 0.6 then 0.7 is merely held, and exactly 0.5 counts
    // as released.
    bool now = s.rightTrigger > kTriggerThreshold, before = s.previousTrigger > kTriggerThreshold;
    if (triggerEdge == 0) return now;
    if (triggerEdge > 0) return now && !before;
    return !now && before;
}

// Opposite directions held together cancel to 0, which lets GetAxisRaw fall back to the stick.
float ActionAxis(const char* negative, const char* positive) {
    float v = 0.0f;
    if (ActionTest(positive, Held)) v += 1.0f;
    if (ActionTest(negative, Held)) v -= 1.0f;
    return v;
}

float HorizontalKeys() {
    return ActionAxis("MoveLeft", "MoveRight");
}
float VerticalKeys() {
    return ActionAxis("MoveBack", "MoveForward");
}

// Keys move the axis toward its target at 3 units a second, snapping through zero on reversal.
float Smooth(float current, float target, float dt) {
    constexpr float sensitivity = 3.0f, gravity = 3.0f;
    // Turning from 0.8 toward -1 restarts at 0, so with a dt of 0.02 the result is -0.06 rather
    // than 0.74.
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    float rate = target == 0.0f ? gravity : sensitivity;
    float step = rate * dt;
    // Landing exactly on the target prevents overshoot and lets a released axis reach a true 0,
    // which GetAxis tests for.
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return Held(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Down(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Up(key);
}
bool Input::GetKey(const std::string& name) {
    auto k = KeyFromName(name);
    return k && Held(*k);
}
bool Input::GetKeyDown(const std::string& name) {
    auto k = KeyFromName(name);
    return k && Down(*k);
}
bool Input::GetKeyUp(const std::string& name) {
    auto k = KeyFromName(name);
    return k && Up(*k);
}
bool Input::GetButton(const std::string& b) {
    return AnyOf(b, Held, 0);
}
bool Input::GetButtonDown(const std::string& b) {
    return AnyOf(b, Down, 1);
}
bool Input::GetButtonUp(const std::string& b) {
    return AnyOf(b, Up, -1);
}

float Input::GetAxisRaw(const std::string& axis) {
    // Sticks and mouse deltas come straight from State, so the capture must be checked here as
    // well as in Held.
    if (Blind()) return 0.0f;
    const State& s = state();
    // Dead zone without rescaling: 0.18 becomes 0, while 0.2 stays 0.2.
    auto stick = [](float v) { return std::fabs(v) < 0.19f ? 0.0f : v; };
    if (axis == "Horizontal") {
        float k = HorizontalKeys();
        return k != 0.0f ? k : stick(s.leftStick.x);
    }
    if (axis == "Vertical") {
        float k = VerticalKeys();
        return k != 0.0f ? k : stick(s.leftStick.y);
    }
    if (axis == "Mouse X")
        return s.mouseDelta.x * 0.1f * s.mouseSensitivity + stick(s.rightStick.x) * s.stickSensitivity;
    if (axis == "Mouse Y") {
        float v = s.mouseDelta.y * 0.1f * s.mouseSensitivity + stick(s.rightStick.y) * s.stickSensitivity;
        return s.invertY ? -v : v;
    }
    if (axis == "Mouse ScrollWheel") return s.scroll * 0.1f;
    if (axis == "Look X" || axis == "Look Y") {
        // The camera's look: the right stick at a steady rate (as at 60 frames a second), the
        // mouse only while its right button is held or the cursor is locked, so pointing at the
        // HUD does not swing the view.
        const bool x = axis == "Look X";
        const bool mouseLooks = Held(KeyCode::Mouse1) || s.lock == CursorLockMode::Locked;
        // With the stick fully over at sensitivity 1, a 1/60 s frame yields 1 and a 1/30 s frame
        // yields 2, so a second adds up to 60 either way. The mouse delta gets no time factor
        // because it is already the movement gathered for the frame.
        float v = stick(x ? s.rightStick.x : s.rightStick.y) * s.stickSensitivity * 60.0f *
                  Time::unscaledDeltaTime();
        if (mouseLooks) v += (x ? s.mouseDelta.x : s.mouseDelta.y) * 0.1f * s.mouseSensitivity;
        return !x && s.invertY ? -v : v;
    }
    return 0.0f;
}

float Input::GetAxis(const std::string& axis) {
    if (Blind()) return 0.0f;
    const State& s = state();
    auto stick = [](float v) { return std::fabs(v) < 0.19f ? 0.0f : v; };
    if (axis == "Horizontal") {
        float k = HorizontalKeys();
        // After the keys are released the smoothed value keeps the axis until it has run down to
        // 0, and only then is the stick read.
        return k != 0.0f || s.smoothH != 0.0f ? s.smoothH : stick(s.leftStick.x);
    }
    if (axis == "Vertical") {
        float k = VerticalKeys();
        return k != 0.0f || s.smoothV != 0.0f ? s.smoothV : stick(s.leftStick.y);
    }
    return GetAxisRaw(axis);
}

bool Input::GetAction(const std::string& a) {
    return ActionTest(a, Held);
}
bool Input::GetActionDown(const std::string& a) {
    return ActionTest(a, Down);
}
bool Input::GetActionUp(const std::string& a) {
    return ActionTest(a, Up);
}

bool Input::GetMouseButton(int b) {
    // Relies on Mouse0 to Mouse2 having consecutive values; the range check keeps other numbers
    // from reaching unrelated keys.
    return b >= 0 && b < 3 && Held(KeyCode(int(KeyCode::Mouse0) + b));
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && Down(KeyCode(int(KeyCode::Mouse0) + b));
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && Up(KeyCode(int(KeyCode::Mouse0) + b));
}
// Not hidden by a capture, unlike the button reads.
glm::vec2 Input::mousePosition() {
    return state().mouse;
}
bool Input::anyKey() {
    for (size_t i = 1; i < kKeys; ++i)
        if (Held(KeyCode(i))) return true;
    return false;
}
bool Input::anyKeyDown() {
    for (size_t i = 1; i < kKeys; ++i)
        if (Down(KeyCode(i))) return true;
    return false;
}

// When several keys go down in one frame, the lowest KeyCode value wins.
KeyCode Input::FirstKeyDown() {
    for (size_t i = 1; i < kKeys; ++i)
        if (Down(KeyCode(i))) return KeyCode(i);
    return KeyCode::None;
}

namespace {
// Holds a single observer: setting another replaces it, and an empty function turns reporting off.
std::function<void(const Input::Feed&)>& feedObserver() {
    static std::function<void(const Input::Feed&)> observer;
    return observer;
}
// Tells the observer, if any, of a change; the Feed is built only when someone listens.
template <class Make> void Tell(Make&& make) {
    if (auto& observer = feedObserver()) observer(make());
}
} // namespace

void Input::SetFeedObserver(std::function<void(const Feed&)> observer) {
    feedObserver() = std::move(observer);
}

// Sends a Feed back through the feeder that builds its kind, so it passes the same checks and
// reaches the observer again. An observer must therefore not apply the feed it is being handed, or
// the two would call each other without end.
void Input::Apply(const Feed& f) {
    switch (f.kind) {
    case Feed::Kind::Key:
        SetKey(f.key, f.down);
        break;
    case Feed::Kind::MousePosition:
        SetMousePosition(f.a);
        break;
    case Feed::Kind::MouseDelta:
        AddMouseDelta(f.a);
        break;
    case Feed::Kind::Scroll:
        AddScroll(f.value);
        break;
    case Feed::Kind::GamepadAxes:
        SetGamepadAxes(f.a, f.b, f.value);
        break;
    case Feed::Kind::Text:
        ReceiveText(f.text);
        break;
    case Feed::Kind::ResetAll:
        ResetAll();
        break;
    case Feed::Kind::Device:
        NoteDevice(f.device);
        break;
    case Feed::Kind::Touch:
        FeedTouch(f.touch.id, f.touch.phase, f.touch.position);
        break;
    }
}

void Input::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    // Repeats of a known state stop here, so key auto-repeat does not reach the observer.
    if (state().fed[size_t(key)] == down) return;
    Tell([&] {
        Feed f;
        f.kind = Feed::Kind::Key, f.key = key, f.down = down;
        return f;
    });
    State& s = state();
    // A press can choose the device, a release does not. Mouse buttons leave it as it was.
    if (down && !s.fed[size_t(key)]) {
        if (InputBindings::IsGamepadButton(key))
            s.device = InputDevice::Gamepad;
        else if (key != KeyCode::Mouse0 && key != KeyCode::Mouse1 && key != KeyCode::Mouse2)
            s.device = InputDevice::KeyboardMouse;
    }
    s.fed[size_t(key)] = down;
}
InputDevice Input::lastDevice() {
    return state().device;
}
// Remembered for ResetAll as well as applied now.
void Input::SetStartDevice(InputDevice device) {
    state().startDevice = device;
    NoteDevice(device);
}
void Input::NoteDevice(InputDevice device) {
    Tell([&] {
        Feed f;
        f.kind = Feed::Kind::Device, f.device = device;
        return f;
    });
    state().device = device;
}
void Input::SetMousePosition(glm::vec2 p) {
    Tell([&] {
        Feed f;
        f.kind = Feed::Kind::MousePosition, f.a = p;
        return f;
    });
    state().mouse = p;
}
void Input::AddMouseDelta(glm::vec2 d) {
    Tell([&] {
        Feed f;
        f.kind = Feed::Kind::MouseDelta, f.a = d;
        return f;
    });
    // Summed, as several moves may arrive before the next BeginFrame: (3, 0) and (2, 1) read as
    // (5, 1).
    state().mouseDeltaFed += d;
}
void Input::FeedTouch(int64_t id, TouchPhase phase, glm::vec2 position) {
    const Touch touch{id, phase, position};
    Tell([&] {
        Feed f;
        f.kind = Feed::Kind::Touch, f.touch = touch;
        return f;
    });
    state().touchesFed.push_back(touch);
}
// The reference points into State; BeginFrame and ResetAll replace the contents, so copy what must
// outlive the frame.
const std::vector<Input::Touch>& Input::touches() {
    return state().touches;
}
void Input::AddScroll(float d) {
    Tell([&] {
        Feed f;
        f.kind = Feed::Kind::Scroll, f.value = d;
        return f;
    });
    state().scrollFed += d;
}
void Input::SetGamepadAxes(glm::vec2 left, glm::vec2 right, float trigger) {
    State& fed = state();
    if (fed.leftStick == left && fed.rightStick == right && fed.triggerFed == trigger) return;
    Tell([&] {
        Feed f;
        f.kind = Feed::Kind::GamepadAxes, f.a = left, f.b = right, f.value = trigger;
        return f;
    });
    State& s = state();
    s.leftStick = glm::clamp(left, glm::vec2(-1.0f), glm::vec2(1.0f));
    s.rightStick = glm::clamp(right, glm::vec2(-1.0f), glm::vec2(1.0f));
    s.triggerFed = std::clamp(trigger, 0.0f, 1.0f);
    // Only a deflection above half counts as use, so slight drift such as (0.1, 0.1), length 0.14,
    // does not switch the device.
    if (glm::length(s.leftStick) > 0.5f || glm::length(s.rightStick) > 0.5f || s.triggerFed > 0.5f)
        s.device = InputDevice::Gamepad;
}

void Input::SetLookSettings(float mouse, float stick, bool invert) {
    State& s = state();
    // The finite check is needed because std::clamp lets NaN through. An input of 0 becomes 0.05,
    // and 50 becomes 10.
    s.mouseSensitivity = std::isfinite(mouse) ? std::clamp(mouse, 0.05f, 10.0f) : 1.0f;
    s.stickSensitivity = std::isfinite(stick) ? std::clamp(stick, 0.05f, 10.0f) : 1.0f;
    s.invertY = invert;
}
float Input::mouseSensitivity() {
    return state().mouseSensitivity;
}
float Input::stickSensitivity() {
    return state().stickSensitivity;
}
bool Input::invertY() {
    return state().invertY;
}

namespace {
Input::TextReceiver& textReceiver() {
    static Input::TextReceiver receiver;
    return receiver;
}
} // namespace

void Input::SetTextReceiver(TextReceiver receiver) {
    textReceiver() = std::move(receiver);
}

bool Input::wantsText() {
    const TextReceiver& r = textReceiver();
    return r.wantsText && r.wantsText();
}

// The observer gets the text even when no receiver takes it. Captures play no part here; the
// receiver's own wantsText decides.
void Input::ReceiveText(const std::string& utf8) {
    Tell([&] {
        Feed f;
        f.kind = Feed::Kind::Text, f.text = utf8;
        return f;
    });
    const TextReceiver& r = textReceiver();
    if (r.receive && wantsText()) r.receive(utf8);
}

void Input::ResetAll() {
    Tell([] {
        Feed f;
        f.kind = Feed::Kind::ResetAll;
        return f;
    });
    // Must be a copy, as the next statement wipes State. Since previous is cleared along with
    // current, the reset produces no release edges.
    const State kept = state();
    state() = State{};
    state().lock = kept.lock;
    state().cursorVisible = kept.cursorVisible;
    state().mouseSensitivity = kept.mouseSensitivity;
    state().stickSensitivity = kept.stickSensitivity;
    state().invertY = kept.invertY;
    state().startDevice = kept.startDevice;
    state().device = kept.startDevice;
}

void Input::PushCapture() {
    ++captureDepth;
}

void Input::PopCapture() {
    if (captureDepth == 0) return;
    if (--captureDepth > 0) return;
    State& s = state();
    // Including fed catches a key pressed since the last BeginFrame, which would otherwise show as
    // a fresh press next frame. Including current catches one already let go, which would still
    // read as held for the rest of this frame.
    for (size_t i = 0; i < kKeys; ++i)
        s.swallowed[i] = s.swallowed[i] || s.current[i] || s.fed[i];
    s.triggerSwallowed = s.rightTrigger > kTriggerThreshold || s.triggerFed > kTriggerThreshold;
}

bool Input::captured() {
    return captureDepth > 0;
}

Input::CaptureOwner::CaptureOwner() {
    ++ownerDepth;
}
Input::CaptureOwner::~CaptureOwner() {
    --ownerDepth;
}

// Call once per frame, before input is read: a second call would copy current into previous,
// erasing press edges, and would drop the frame's deltas and touches.
void Input::BeginFrame(float dt) {
    State& s = state();
    s.previous = s.current;
    s.current = s.fed;
    // A key stays swallowed as long as it is fed as down; after a release is latched, its next
    // press counts again.
    for (size_t i = 0; i < kKeys; ++i)
        s.swallowed[i] = s.swallowed[i] && s.fed[i];
    s.triggerSwallowed = s.triggerSwallowed && s.triggerFed > kTriggerThreshold;
    s.previousTrigger = s.rightTrigger;
    s.rightTrigger = s.triggerFed;
    s.mouseDelta = s.mouseDeltaFed;
    s.mouseDeltaFed = glm::vec2(0.0f);
    s.touches.swap(s.touchesFed);
    s.touchesFed.clear();
    s.scroll = s.scrollFed;
    s.scrollFed = 0.0f;
    // Must follow the latch, because the key reads go through Held, which needs the new current
    // and swallowed. Under a capture with no owner scope the target is 0, so the axis winds down
    // meanwhile.
    s.smoothH = Smooth(s.smoothH, HorizontalKeys(), dt);
    s.smoothV = Smooth(s.smoothV, VerticalKeys(), dt);
}

CursorLockMode Cursor::lockState() {
    return state().lock;
}
void Cursor::SetLockState(CursorLockMode mode) {
    // Locked also lets mouse movement drive the Look axes without Mouse1 held.
    state().lock = mode;
}
bool Cursor::visible() {
    return state().cursorVisible;
}
void Cursor::SetVisible(bool v) {
    state().cursorVisible = v;
}

InputSystem::InputSystem() {
    // Drops keys left from an earlier run, while look settings, cursor state and the start device
    // set beforehand survive.
    Input::ResetAll();
}
InputSystem::~InputSystem() = default;
void InputSystem::FrameBegin() {
    // Unscaled time keeps the smoothed axes moving when game time is slowed or stopped.
    Input::BeginFrame(Time::unscaledDeltaTime());
}

} // namespace engine

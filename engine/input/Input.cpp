#include "engine/input/Input.h"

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

struct State {
    std::array<bool, kKeys> fed{};     // what the devices or the script say now
    std::array<bool, kKeys> current{}; // this frame
    std::array<bool, kKeys> previous{};
    glm::vec2 mouse{0.0f};
    glm::vec2 mouseDeltaFed{0.0f}, mouseDelta{0.0f};
    float scrollFed = 0.0f, scroll = 0.0f;
    glm::vec2 leftStick{0.0f}, rightStick{0.0f};
    // The trigger is latched per frame like the keys, so its press and release edges last one frame.
    float triggerFed = 0.0f, rightTrigger = 0.0f, previousTrigger = 0.0f;
    float smoothH = 0.0f, smoothV = 0.0f;
    CursorLockMode lock = CursorLockMode::None;
    bool cursorVisible = true;
};

State& state() {
    static State s;
    return s;
}

bool Held(KeyCode k) {
    return state().current[size_t(k)];
}
bool Down(KeyCode k) {
    return state().current[size_t(k)] && !state().previous[size_t(k)];
}
bool Up(KeyCode k) {
    return !state().current[size_t(k)] && state().previous[size_t(k)];
}

// Virtual buttons and the keys behind them.
const std::unordered_map<std::string, std::vector<KeyCode>>& buttons() {
    static const std::unordered_map<std::string, std::vector<KeyCode>> table{
        {"Jump", {KeyCode::Space, KeyCode::JoystickButton0}},
        {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0, KeyCode::JoystickButton2}},
        {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1, KeyCode::JoystickButton1}},
        {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2, KeyCode::JoystickButton3}},
        {"Submit", {KeyCode::Return, KeyCode::JoystickButton0}},
        {"Cancel", {KeyCode::Escape, KeyCode::JoystickButton1}},
    };
    return table;
}

constexpr float kTriggerThreshold = 0.5f;

template <class F> bool AnyOf(const std::string& button, F&& test, int triggerEdge) {
    auto it = buttons().find(button);
    if (it == buttons().end()) return false;
    for (KeyCode k : it->second)
        if (test(k)) return true;
    if (button == "Fire1") {
        const State& s = state();
        bool now = s.rightTrigger > kTriggerThreshold, before = s.previousTrigger > kTriggerThreshold;
        if (triggerEdge == 0) return now;
        if (triggerEdge > 0) return now && !before;
        return !now && before;
    }
    return false;
}

float KeyAxis(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float v = 0.0f;
    if (Held(posA) || Held(posB)) v += 1.0f;
    if (Held(negA) || Held(negB)) v -= 1.0f;
    return v;
}

// Keys move the axis toward its target at 3 units a second, snapping through zero on reversal.
float Smooth(float current, float target, float dt) {
    constexpr float sensitivity = 3.0f, gravity = 3.0f;
    if (target != 0.0f && current * target < 0.0f) current = 0.0f;
    float rate = target == 0.0f ? gravity : sensitivity;
    float step = rate * dt;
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
    const State& s = state();
    auto stick = [](float v) { return std::fabs(v) < 0.19f ? 0.0f : v; };
    if (axis == "Horizontal") {
        float k = KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
        return k != 0.0f ? k : stick(s.leftStick.x);
    }
    if (axis == "Vertical") {
        float k = KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
        return k != 0.0f ? k : stick(s.leftStick.y);
    }
    if (axis == "Mouse X") return s.mouseDelta.x * 0.1f + stick(s.rightStick.x);
    if (axis == "Mouse Y") return s.mouseDelta.y * 0.1f + stick(s.rightStick.y);
    if (axis == "Mouse ScrollWheel") return s.scroll * 0.1f;
    return 0.0f;
}

float Input::GetAxis(const std::string& axis) {
    const State& s = state();
    auto stick = [](float v) { return std::fabs(v) < 0.19f ? 0.0f : v; };
    if (axis == "Horizontal") {
        float k = KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
        return k != 0.0f || s.smoothH != 0.0f ? s.smoothH : stick(s.leftStick.x);
    }
    if (axis == "Vertical") {
        float k = KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
        return k != 0.0f || s.smoothV != 0.0f ? s.smoothV : stick(s.leftStick.y);
    }
    return GetAxisRaw(axis);
}

bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && Held(KeyCode(int(KeyCode::Mouse0) + b));
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && Down(KeyCode(int(KeyCode::Mouse0) + b));
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && Up(KeyCode(int(KeyCode::Mouse0) + b));
}
glm::vec2 Input::mousePosition() {
    return state().mouse;
}
bool Input::anyKey() {
    auto& c = state().current;
    return std::any_of(c.begin(), c.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    for (size_t i = 1; i < kKeys; ++i)
        if (Down(KeyCode(i))) return true;
    return false;
}

void Input::SetKey(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) state().fed[size_t(key)] = down;
}
void Input::SetMousePosition(glm::vec2 p) {
    state().mouse = p;
}
void Input::AddMouseDelta(glm::vec2 d) {
    state().mouseDeltaFed += d;
}
void Input::AddScroll(float d) {
    state().scrollFed += d;
}
void Input::SetGamepadAxes(glm::vec2 left, glm::vec2 right, float trigger) {
    State& s = state();
    s.leftStick = glm::clamp(left, glm::vec2(-1.0f), glm::vec2(1.0f));
    s.rightStick = glm::clamp(right, glm::vec2(-1.0f), glm::vec2(1.0f));
    s.triggerFed = std::clamp(trigger, 0.0f, 1.0f);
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

void Input::ReceiveText(const std::string& utf8) {
    const TextReceiver& r = textReceiver();
    if (r.receive && wantsText()) r.receive(utf8);
}

void Input::ResetAll() {
    CursorLockMode lock = state().lock;
    bool visible = state().cursorVisible;
    state() = State{};
    state().lock = lock;
    state().cursorVisible = visible;
}

void Input::BeginFrame(float dt) {
    State& s = state();
    s.previous = s.current;
    s.current = s.fed;
    s.previousTrigger = s.rightTrigger;
    s.rightTrigger = s.triggerFed;
    s.mouseDelta = s.mouseDeltaFed;
    s.mouseDeltaFed = glm::vec2(0.0f);
    s.scroll = s.scrollFed;
    s.scrollFed = 0.0f;
    s.smoothH =
        Smooth(s.smoothH, KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow), dt);
    s.smoothV = Smooth(s.smoothV, KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow), dt);
}

CursorLockMode Cursor::lockState() {
    return state().lock;
}
void Cursor::SetLockState(CursorLockMode mode) {
    state().lock = mode;
}
bool Cursor::visible() {
    return state().cursorVisible;
}
void Cursor::SetVisible(bool v) {
    state().cursorVisible = v;
}

InputSystem::InputSystem() {
    Input::ResetAll();
}
InputSystem::~InputSystem() = default;
void InputSystem::FrameBegin() {
    Input::BeginFrame(Time::unscaledDeltaTime());
}

} // namespace engine

/*
 * Holds the live table of actions and their keys, built from the defaults on first use, beside a
 * separate copy of those defaults. Lookups walk the table by name; Bind and ResetToDefaults change
 * it and raise a counter, so a reader can compare revision() with the number it last saw.
 * Rebinding edits entries in place, but a reset replaces the contents, so a pointer from Find must
 * not be kept across a reset.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<InputBinding> MakeDefaults() {
    using K = KeyCode;
    return {
        {"MoveForward", "Move forward", K::W, K::None, {K::UpArrow}},
        {"MoveBack", "Move back", K::S, K::None, {K::DownArrow}},
        {"MoveLeft", "Move left", K::A, K::None, {K::LeftArrow}},
        {"MoveRight", "Move right", K::D, K::None, {K::RightArrow}},
        {"Run", "Run", K::LeftShift, K::JoystickButton4, {K::RightShift}},
        {"Stalk", "Stalk (hold)", K::C, K::JoystickButton5, {}},
        {"Jump", "Jump", K::Space, K::JoystickButton0, {}},
        {"Bite", "Bite", K::J, K::JoystickButton2, {K::Mouse0, K::LeftControl}},
        {"FireAttack", "Fire attack", K::F, K::JoystickButton3, {}},
        {"Pause", "Back, pause", K::Escape, K::JoystickButton7, {}},
        {"Submit", "Press a menu button", K::Return, K::JoystickButton0, {}},
        {"Fullscreen", "Fullscreen on and off", K::F11, K::None, {}},
        {"Screenshot", "Screenshot", K::F12, K::None, {}},
        {"BugReport", "Bug report", K::F9, K::None, {}},
    };
}

std::vector<InputBinding>& table() {
    static std::vector<InputBinding> t = MakeDefaults();
    return t;
}

int& revisionCounter() {
    static int r = 0;
    return r;
}

} // namespace

const std::vector<InputBinding>& InputBindings::All() {
    return table();
}

const std::vector<InputBinding>& InputBindings::Defaults() {
    static const std::vector<InputBinding> d = MakeDefaults();
    return d;
}

const InputBinding* InputBindings::Find(std::string_view action) {
    for (const InputBinding& b : table())
        if (b.name == action) return &b;
    return nullptr;
}

bool InputBindings::IsGamepadButton(KeyCode key) {
    return key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButton7;
}

// From the defaults, binding Run to C leaves Run on C, hands LeftShift to Stalk and returns
// "Stalk".
std::string InputBindings::Bind(std::string_view action, KeyCode key, bool* ok) {
    if (ok) *ok = false;
    if (key == KeyCode::None || key == KeyCode::Count) return {};
    auto& t = table();
    auto self = std::find_if(t.begin(), t.end(), [&](const InputBinding& b) { return b.name == action; });
    if (self == t.end()) return {};
    if (ok) *ok = true;
    const bool pad = IsGamepadButton(key);
    KeyCode& slot = pad ? self->pad : self->key;
    // The action already has this key: ok stays true, but the counter does not move.
    if (slot == key) return {};
    std::string swapped;
    // The menu press shares the gamepad's A with Jump by design (menus and play never overlap), so
    // it swaps only with itself; the play actions swap among each other.
    const bool menu = self->name == "Submit";
    for (InputBinding& other : t) {
        if (&other == &*self || (other.name == "Submit") != menu) continue;
        KeyCode& theirs = pad ? other.pad : other.key;
        if (theirs == key) {
            // The old key moves over before slot is overwritten below. It may be None: giving
            // JoystickButton0 to MoveForward, which has no gamepad button by default, leaves Jump
            // without one.
            theirs = slot;
            swapped = other.name;
            break;
        }
    }
    slot = key;
    ++revisionCounter();
    return swapped;
}

void InputBindings::ResetToDefaults() {
    table() = MakeDefaults();
    ++revisionCounter();
}

bool InputBindings::Uses(const InputBinding& b, KeyCode key) {
    // Unassigned slots hold None, so without this check None would match them.
    if (key == KeyCode::None) return false;
    if (b.key == key || b.pad == key) return true;
    if (std::find(b.extras.begin(), b.extras.end(), key) == b.extras.end()) return false;
    // An extra yields to another action's main key: with Jump on LeftControl, Bite stops answering
    // to it until Jump moves away.
    for (const InputBinding& other : table())
        if (&other != &b && other.key == key) return false;
    return true;
}

int InputBindings::revision() {
    return revisionCounter();
}

} // namespace engine

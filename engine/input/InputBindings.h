// InputBindings: the player's actions (move, run, jump, bite, ...) and the key or mouse button and
// the gamepad button each one is bound to. Input reads actions, its "Horizontal"/"Vertical" axes
// and its virtual buttons through this table, so a rebinding applies everywhere at once.
#pragma once

#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputBinding {
    std::string name;            // what code asks for: "Jump", "Run", ...
    std::string label;           // what the player reads: "Jump", "Run", ...
    KeyCode key = KeyCode::None; // keyboard key or mouse button
    KeyCode pad = KeyCode::None; // gamepad button
    // Further default keys (the arrow keys beside W A S D, Left Ctrl and the left click for the
    // bite); one stops counting while another action is bound to it.
    std::vector<KeyCode> extras;
};

class InputBindings {
public:
    static const std::vector<InputBinding>& All();
    static const std::vector<InputBinding>& Defaults();
    static const InputBinding* Find(std::string_view action);

    // Binds `key` to the action: a gamepad button goes to its gamepad slot, anything else to its
    // key slot. When another action holds that key in the same slot, the two swap, and the other
    // action's name is returned (empty otherwise, or when nothing changed). Unknown actions and
    // KeyCode::None are refused (false in `ok`).
    static std::string Bind(std::string_view action, KeyCode key, bool* ok = nullptr);
    static void ResetToDefaults();

    static bool IsGamepadButton(KeyCode key);
    // Whether `key` counts for the action now (its key, its gamepad button, or an extra that no
    // other action has taken).
    static bool Uses(const InputBinding& binding, KeyCode key);
    // Called on every change (settings screens refresh their labels).
    static int revision();
};

} // namespace engine

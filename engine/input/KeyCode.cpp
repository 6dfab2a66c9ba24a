/*
 * Translates between key names and KeyCode values through one table, built on first use.
 * KeyFromName looks a name up directly, while KeyName scans the same table in the other direction,
 * from code to name.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>

namespace engine {

namespace {
const std::unordered_map<std::string, KeyCode>& names() {
    static const std::unordered_map<std::string, KeyCode> table = [] {
        std::unordered_map<std::string, KeyCode> t{
            {"backspace", KeyCode::Backspace},     {"tab", KeyCode::Tab},
            {"return", KeyCode::Return},           {"enter", KeyCode::Return},
            {"escape", KeyCode::Escape},           {"space", KeyCode::Space},
            {"delete", KeyCode::Delete},           {"up", KeyCode::UpArrow},
            {"down", KeyCode::DownArrow},          {"right", KeyCode::RightArrow},
            {"left", KeyCode::LeftArrow},          {"left shift", KeyCode::LeftShift},
            {"right shift", KeyCode::RightShift},  {"left ctrl", KeyCode::LeftControl},
            {"right ctrl", KeyCode::RightControl}, {"left alt", KeyCode::LeftAlt},
            {"right alt", KeyCode::RightAlt},      {"mouse 0", KeyCode::Mouse0},
            {"mouse 1", KeyCode::Mouse1},          {"mouse 2", KeyCode::Mouse2},
        };
        // The four loops add an index to the first code of a run, so the enumerators of each run
        // must stay consecutive in KeyCode: i = 3 gives "3" and Alpha3.
        for (int i = 0; i < 10; ++i)
            t[std::string(1, char('0' + i))] = KeyCode(int(KeyCode::Alpha0) + i);
        for (int i = 0; i < 26; ++i)
            t[std::string(1, char('a' + i))] = KeyCode(int(KeyCode::A) + i);
        for (int i = 0; i < 12; ++i)
            t["f" + std::to_string(i + 1)] = KeyCode(int(KeyCode::F1) + i);
        for (int i = 0; i < 8; ++i)
            t["joystick button " + std::to_string(i)] = KeyCode(int(KeyCode::JoystickButton0) + i);
        return t;
    }();
    return table;
}
} // namespace

std::optional<KeyCode> KeyFromName(const std::string& name) {
    // The table's keys are lower case, so "Left Shift" is found as "left shift".
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    auto it = names().find(lower);
    if (it == names().end()) return std::nullopt;
    return it->second;
}

std::string KeyName(KeyCode key) {
    // Prefer the canonical spelling when a key has several names.
    std::string best;
    // The map has no fixed order, so the choice rests on the names alone: the longest wins, then
    // the alphabetically first. A code without a name, such as None, gives an empty string.
    for (auto& [n, k] : names())
        if (k == key && (best.empty() || n.size() > best.size() || (n.size() == best.size() && n < best)))
            best = n;
    if (key == KeyCode::Return) return "return";
    return best;
}

} // namespace engine

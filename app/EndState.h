// EndState: what a run ended with — the scene, every preference (balances, progress, bindings),
// the save files and the player's place — as JSON and as one digest, so two playbacks of a
// replay can be compared by a line.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

class EndState {
public:
    static nlohmann::json Json();
    static std::string Digest();
    // "scene S, coins C, diamonds D, player at (x, y, z)": the digest's gist for a person.
    static std::string Summary();
};

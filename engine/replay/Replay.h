// Replay: one recorded run — how it started (version, content digest, seed, clock, the saves it
// started from) and every input that reached the game, each with the frame it arrived before —
// with its text file format. A replay plays back on the same build and data to the same end state.
#pragma once

#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

struct ReplayEvent {
    enum class Kind : uint8_t { Input, Screen, Focus, Clock };
    int64_t frame = 0; // applied before this frame (0 = the first frame after boot)
    Kind kind = Kind::Input;
    Input::Feed feed;   // Input
    glm::ivec2 size{0}; // Screen: the frame's size in pixels
    bool focused = true;
    double clock = 0.0; // Clock: the real clock's reading at the frame, in whole microseconds
};

class Replay {
public:
    static constexpr int kFormat = 1;

    std::string version;    // the game's version that recorded it
    std::string content;    // digest of the content data it ran on
    uint32_t seed = 0;      // the random generator's seed
    bool realClock = false; // the frames' times are recorded (a window); else a fixed step
    double step = 1.0 / 60.0;
    std::string scene; // the start scene ("" for the game's own start)
    std::optional<std::pair<double, double>> adsFill;
    glm::ivec2 screen{0}; // the frame's size at the start
    // The saves it started from: each save file's name and bytes, and each preference.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::tuple<std::string, std::string, std::string>> prefs; // key, kind, value
    std::vector<ReplayEvent> events;
    int64_t frames = 0; // frames it ran
    std::string digest; // the end state's digest when it stopped

    // Text, one record a line; false with the reason.
    bool Write(const std::filesystem::path& file, std::string* error) const;
    static bool Read(const std::filesystem::path& file, Replay& out, std::string* error);
    std::string ToText() const;
    static bool FromText(const std::string& text, Replay& out, std::string* error);

    // A 16-digit hex FNV-1a digest of `bytes`.
    static std::string Digest(const std::string& bytes);
    // The digest of every file under `folder` (names and bytes, in name order).
    static std::string FolderDigest(const std::filesystem::path& folder);
};

} // namespace engine

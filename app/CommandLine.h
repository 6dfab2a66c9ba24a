// CommandLine: the options of the kestrova executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;
    std::optional<std::string> script;         // a file, or "-" for standard input
    std::optional<std::string> screenshot;     // a PNG written after --frames N (window only)
    std::optional<std::pair<int, int>> window; // --window WxH: the window's size for this run
    bool fullscreen = false;                   // --fullscreen: fullscreen for this run
    bool autoplay = false;                     // a bot plays the current mission through the input layer
    // Fill rates (0..1) of the first and second ad networks for this run, over ads.json's.
    std::optional<std::pair<double, double>> adsFill;
    std::optional<std::string> record; // --record FILE: write this run's replay to FILE at its end
    std::optional<std::string> replay; // --replay FILE: play a recorded run back
    bool watchData = false;            // --watch-data: apply content data edits while the game runs
    // Graphics for this run only (not stored): a quality level by name, and the resolution scale
    // (0: auto, else 0.5 to 1).
    std::optional<std::string> quality;
    std::optional<float> renderScale;
    // Alone (or headless): print the analytics counts and exit. With a game to run in the window
    // (--window, --fullscreen, --scene, --script, --frames, --autoplay): the performance overlay
    // from the start, and the frame-time figures printed at quit.
    bool stats = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    CommandLine options;
    std::string error; // empty when the arguments were good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// Whether --stats means the overlay in a running window rather than the analytics counts.
bool StatsInWindow(const CommandLine& options);
std::string HelpText();

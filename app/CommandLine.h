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
    bool stats = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    CommandLine options;
    std::string error; // empty when the arguments were good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

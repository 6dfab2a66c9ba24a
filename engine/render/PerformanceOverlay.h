// PerformanceOverlay: the figures players and developers judge a frame by, drawn over the UI in
// the top right corner: frames per second and the frame time, a graph of the last frames, the
// resolution scale the 3D scene is drawn at (and whether auto picked it), the renderer's draw
// calls and triangles, the particles drawn, and the counts the game adds (the population). F3 or
// `--stats` shows it.
#pragma once

#include "engine/render/FrameTimes.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ImDrawList;

namespace engine {

class UiFonts;

class PerformanceOverlay {
public:
    struct Figures {
        float fps = 0.0f;
        float frameMs = 0.0f;
        float renderScale = 1.0f; // the scale the last frame was drawn at
        bool autoScale = false;   // picked by the dynamic resolution (else the player's fixed one)
        int drawCalls = 0;
        int64_t triangles = 0;
        int particles = 0;
        std::vector<std::pair<std::string, int64_t>> counts; // the game's own, by label
    };

    bool visible = false;

    // A figure of the game's own, read when the overlay is drawn (-1: none now, shown as "-").
    void AddCount(std::string label, std::function<int64_t()> read);

    Figures Collect(const RenderStats& stats, const FrameTimes& times) const;
    // The text lines for `f`, e.g. "resolution scale 85 % (auto)".
    static std::vector<std::string> Lines(const Figures& f);
    // Collects and draws (when visible); the figures drawn stay readable through figures().
    void Draw(ImDrawList& list, const UiFonts& fonts, const RenderStats& stats, const FrameTimes& times,
              int width, int height);
    const Figures& figures() const { return figures_; }

private:
    std::vector<std::pair<std::string, std::function<int64_t()>>> counts_;
    Figures figures_;
};

} // namespace engine

/*
 * Gathers the frame's figures, turns them into text and draws them under a bar graph with ImGui's
 * draw list. Draw runs the whole path: Collect takes a snapshot from the renderer, the frame times
 * and the game's own readers, Lines formats it, and the panel is sized to the number of lines.
 * Collect and Lines draw nothing, so the figures can be had without a panel.
 */
#include "engine/render/PerformanceOverlay.h"

#include "engine/render/QualitySettings.h"
#include "engine/render/UiFonts.h"

#include <fmt/core.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A comma goes wherever the digits left are a multiple of three: in 1234567 that is before the 2,
// with six left, and before the 5, with three left, giving 1,234,567. The sign is added last so it
// does not count as a digit.
std::string Thousands(int64_t n) {
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return (n < 0 ? "-" : "") + out;
}

} // namespace

void PerformanceOverlay::AddCount(std::string label, std::function<int64_t()> read) {
    counts_.emplace_back(std::move(label), std::move(read));
}

PerformanceOverlay::Figures PerformanceOverlay::Collect(const RenderStats& stats,
                                                        const FrameTimes& times) const {
    Figures f;
    f.fps = times.fps();
    f.frameMs = times.last() * 1000.0f;
    f.renderScale = stats.renderScale;
    f.autoScale = !(QualitySettings::renderScaleSetting() > 0.0f);
    f.drawCalls = stats.drawCalls;
    f.triangles = stats.triangles;
    f.particles = stats.particles;
    // An empty reader counts as -1, the same as one that has nothing to report.
    for (auto& [label, read] : counts_)
        f.counts.emplace_back(label, read ? read() : -1);
    return f;
}

std::vector<std::string> PerformanceOverlay::Lines(const Figures& f) {
    std::vector<std::string> out;
    out.push_back(fmt::format("{:.0f} fps  {:.1f} ms", f.fps, f.frameMs));
    // Rounded rather than cut, so a product a hair under 85 still reads 85.
    out.push_back(fmt::format("resolution scale {} % ({})", int(std::lround(f.renderScale * 100.0f)),
                              f.autoScale ? "auto" : "fixed"));
    out.push_back("draw calls " + Thousands(f.drawCalls));
    out.push_back("triangles " + Thousands(f.triangles));
    out.push_back("particles " + Thousands(f.particles));
    for (auto& [label, n] : f.counts)
        out.push_back(label + " " + (n < 0 ? std::string("-") : Thousands(n)));
    return out;
}

void PerformanceOverlay::Draw(ImDrawList& list, const UiFonts& fonts, const RenderStats& stats,
                              const FrameTimes& times, int width, int /*height*/) {
    // Collected even when hidden, so figures() stays current; the game's readers therefore run at
    // each Draw, shown or not.
    figures_ = Collect(stats, times);
    if (!visible) return;
    const std::vector<std::string> lines = Lines(figures_);
    const float textSize = 15.0f, lineHeight = 18.0f, pad = 8.0f, graphHeight = 48.0f, panelWidth = 250.0f;
    // Down the right side, below the HUD's wallet and pause button.
    const float x0 = float(width) - panelWidth - 12.0f, y0 = 96.0f;
    // Three pads: above the graph, between graph and text, and below the text. The five fixed
    // lines alone give 24 + 48 + 90 = 162.
    const float panelHeight = pad * 3.0f + graphHeight + lineHeight * float(lines.size());
    list.AddRectFilled(ImVec2(x0, y0), ImVec2(x0 + panelWidth, y0 + panelHeight), IM_COL32(0, 0, 0, 170),
                       6.0f);

    // The graph: one bar per frame, the newest on the right, against lines at 60 and 30 fps.
    const ImVec2 g0(x0 + pad, y0 + pad), g1(x0 + panelWidth - pad, y0 + pad + graphHeight);
    const float scaleMs = 50.0f; // the graph's top
    // The screen's y grows downward, so longer frames get smaller values: 25 ms lies 24 pixels
    // above the base, and anything over 50 ms stops at the top.
    auto yOf = [&](float ms) { return g1.y - std::min(ms, scaleMs) / scaleMs * graphHeight; };
    const std::vector<float> recent = times.Recent();
    const float barWidth = (g1.x - g0.x) / float(FrameTimes::kRecent);
    for (size_t i = 0; i < recent.size(); ++i) {
        const float ms = recent[i] * 1000.0f;
        // Placed from the right edge, so a list still filling up leaves the left side empty.
        const float x = g1.x - float(recent.size() - i) * barWidth;
        // The limits sit just above 16.7 and 33.3 ms, so slight jitter at 60 or 30 fps does not
        // change the colour.
        const ImU32 colour = ms <= 17.5f   ? IM_COL32(90, 220, 110, 255)
                             : ms <= 34.0f ? IM_COL32(240, 200, 60, 255)
                                           : IM_COL32(240, 80, 60, 255);
        // A slot is 234 / 240 = 0.975 pixels wide; the minimum of one pixel keeps the bars from
        // thinning out.
        list.AddRectFilled(ImVec2(x, yOf(ms)), ImVec2(x + std::max(1.0f, barWidth), g1.y), colour);
    }
    for (float ms : {1000.0f / 60.0f, 1000.0f / 30.0f})
        list.AddLine(ImVec2(g0.x, yOf(ms)), ImVec2(g1.x, yOf(ms)), IM_COL32(255, 255, 255, 90));

    ImFont* font = fonts.Pick(textSize, false);
    float y = g1.y + pad;
    for (const std::string& line : lines) {
        list.AddText(font, textSize, ImVec2(x0 + pad, y), IM_COL32(255, 255, 255, 255), line.c_str());
        y += lineHeight;
    }
}

} // namespace engine

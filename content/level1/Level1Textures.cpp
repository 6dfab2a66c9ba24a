// The pictures of Level1's HUD: the controls tip (lettered with a small built-in bitmap font) and
// the frame and fills of the health, mana and experience bars.
#include "content/level1/Level1Content.h"
#include "engine/graphics/Texture2D.h"
#include "state/Palette.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

using namespace engine;

namespace content {

namespace {

// A small RGBA image in memory, painted with Fill and Text and then handed over by Register. It
// starts fully transparent, and the order of painting matters because Fill blends over what is
// already there.
struct Canvas {
    int w, h;
    std::vector<uint8_t> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_ * h_ * 4), 0) {}
    void Fill(int x0, int y0, int x1, int y1, glm::vec4 c) {
        // Clipping to the canvas lets callers pass rectangles that stick out. The far edges x1 and
        // y1 are excluded, so Fill(0, 0, 8, 1) paints one row of eight pixels.
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                uint8_t* p = &px[size_t((y * w + x) * 4)];
                // Colour is stored already multiplied by alpha: white at alpha 0.5 on an empty
                // pixel gives 127 in all four bytes.
                const float a = c.a, keep = 1.0f - a;
                for (int k = 0; k < 3; ++k)
                    p[k] = uint8_t(std::clamp(c[k] * 255.0f * a + float(p[k]) * keep, 0.0f, 255.0f));
                p[3] = uint8_t(std::clamp(a * 255.0f + float(p[3]) * keep, 0.0f, 255.0f));
            }
    }
    // Text in the bitmap font, each font pixel drawn `scale` pixels wide.
    void Text(int x, int y, int scale, const std::string& text, glm::vec4 c) {
        // Shared by all calls, so two threads must not draw text at once. At 64 bytes a quad there
        // is room for 937 quads.
        static char buffer[60000];
        std::vector<char> copy(text.begin(), text.end());
        copy.push_back('\0');
        const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof(buffer));
        for (int q = 0; q < quads; ++q) {
            float v[4][4];
            // A quad is four 16-byte vertices: x, y and z floats plus a packed colour. Corners 0
            // and 2 are opposite, which is all Fill needs.
            std::memcpy(v, buffer + q * 64, sizeof(v));
            Fill(x + int(v[0][0] * float(scale)), y + int(v[0][1] * float(scale)),
                 x + int(v[2][0] * float(scale)), y + int(v[2][1] * float(scale)), c);
        }
    }
    void Register(const std::string& name) {
        // The pixels move into the texture, so this must be the last call on a canvas.
        Texture2D::Register(std::make_unique<Texture2D>(name, w, h, std::move(px)));
    }
};

void Solid(const std::string& name, glm::vec4 top, glm::vec4 bottom) {
    Canvas c(8, 8);
    // Dividing by 7 makes the first row exactly `top` and the last exactly `bottom`.
    for (int y = 0; y < 8; ++y)
        c.Fill(0, y, 8, y + 1, top + (bottom - top) * (float(y) / 7.0f));
    c.Register(name);
}

} // namespace

void RegisterLevel1Textures() {
    // The tip stands for the whole set: once it is registered, a later call does nothing.
    if (Texture2D::Find(kTipTexture)) return;
    Canvas tip(320, 282);
    tip.Fill(0, 0, 320, 282, Palette::kTipPanel);
    tip.Fill(0, 0, 320, 4, Palette::kTipStripe);
    tip.Text(16, 14, 3, "CONTROLS", Palette::kTitle);
    // Keys and what they do in two columns: the font is proportional, so spaces cannot line them up.
    const std::pair<const char*, const char*> lines[] = {
        {"WASD", "move"},      {"SHIFT", "run"},          {"SPACE", "jump"},
        {"CLICK / J", "bite"}, {"1 - 5", "skills"},       {"E", "talk, check"},
        {"M / H", "map, tip"}, {"F5 / F6", "save, load"}, {"ESC", "pause"}};
    int y = 56;
    for (const auto& [key, action] : lines) {
        tip.Text(18, y, 2, key, Palette::kTitle);
        tip.Text(138, y, 2, action, Palette::kTipText);
        // Nine rows from 56 in steps of 24 put the last at 248; a tenth would start at 272 and
        // have only 10 pixels left.
        y += 24;
    }
    tip.Register(kTipTexture);

    Canvas frame(310, 115);
    frame.Fill(0, 0, 310, 115, Palette::kFramePanel);
    frame.Fill(8, 8, 108, 108, Palette::kFramePortrait);
    frame.Fill(130, 26, 296, 50, Palette::kDim);
    frame.Fill(130, 49, 296, 73, Palette::kDim);
    frame.Fill(130, 72, 296, 84, Palette::kDim);
    frame.Text(24, 30, 2, "LV", Palette::kTitle);
    frame.Register(kHpFrameTexture);
    Solid(kHpBarTexture, Palette::kHpLight, Palette::kHpDark);
    Solid(kMpBarTexture, Palette::kMpLight, Palette::kMpDark);
    Solid(kExpBarTexture, Palette::kGold, Palette::kExpDark);
}

} // namespace content

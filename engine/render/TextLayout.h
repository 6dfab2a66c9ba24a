// TextLayout: how a UI text breaks into lines inside its box, exactly as the UI renderer draws it
// (word wrap to the box's width, explicit newlines, 1.12 line spacing), and whether it fits there.
// TextMeasure holds a CPU-only copy of the UI fonts, so layout checks and state dumps measure text
// without a window or a GL context.
#pragma once

#include "engine/render/UiFonts.h"

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct TextLine {
    const char* begin;
    const char* end;
    float width;
};

// The lines `text` takes at `pixelSize` in a box `wrapWidth` pixels wide.
std::vector<TextLine> BreakLines(ImFont& font, float pixelSize, const std::string& text, float wrapWidth);
constexpr float kLineSpacing = 1.12f;

class TextMeasure {
public:
    struct Extent {
        float width = 0.0f;  // the widest line
        float height = 0.0f; // from the first line's top to the last line's glyphs
        int lines = 0;
        // Whether every line is as narrow as the box and the lines as low as it.
        bool fits = true;
    };
    // The shared measurer (its fonts built on first use).
    static TextMeasure& Shared();

    Extent Measure(const std::string& text, float pixelSize, bool bold, float boxWidth, float boxHeight);

private:
    TextMeasure();
    std::unique_ptr<ImFontAtlas> atlas_;
    UiFonts fonts_;
};

} // namespace engine

#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cfloat>

namespace engine {

std::vector<TextLine> BreakLines(ImFont& font, float px, const std::string& text, float wrapWidth) {
    std::vector<TextLine> lines;
    const float scale = px / font.FontSize;
    const float wrap = std::max(wrapWidth, 1.0f);
    const char* s = text.c_str();
    const char* end = s + text.size();
    while (s < end) {
        const char* nl = std::find(s, end, '\n');
        const char* p = s;
        do {
            const char* cut = font.CalcWordWrapPositionA(scale, p, nl, wrap);
            if (cut == p) cut = p + 1; // a single glyph wider than the box still advances
            const char* lineEnd = cut;
            while (lineEnd > p && lineEnd[-1] == ' ')
                --lineEnd;
            lines.push_back({p, lineEnd, font.CalcTextSizeA(px, FLT_MAX, 0.0f, p, lineEnd).x});
            p = cut;
            while (p < nl && *p == ' ')
                ++p;
        } while (p < nl);
        s = nl < end ? nl + 1 : end;
        if (nl < end && s == end) lines.push_back({s, s, 0.0f}); // a trailing newline opens a line
    }
    return lines;
}

TextMeasure& TextMeasure::Shared() {
    static TextMeasure measure;
    return measure;
}

TextMeasure::TextMeasure() : atlas_(std::make_unique<ImFontAtlas>()) {
    fonts_.Load(*atlas_);
    // The glyph tables come with the build; the pixels are not needed and never uploaded.
    atlas_->Build();
}

TextMeasure::Extent TextMeasure::Measure(const std::string& text, float px, bool bold, float boxWidth,
                                         float boxHeight) {
    Extent e;
    ImFont* font = fonts_.Pick(px, bold);
    if (!font || text.empty() || px <= 0.0f) return e;
    std::vector<TextLine> lines = BreakLines(*font, px, text, boxWidth);
    e.lines = int(lines.size());
    for (const TextLine& l : lines)
        e.width = std::max(e.width, l.width);
    e.height = px * (kLineSpacing * float(std::max(e.lines, 1) - 1) + 1.0f);
    // Half a pixel of slack for rounding.
    e.fits = e.width <= boxWidth + 0.5f && e.height <= boxHeight + 0.5f;
    return e;
}

} // namespace engine

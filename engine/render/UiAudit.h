// UiAudit: what the player can see and reach on the screen now, widget by widget (path, screen
// rectangle, whether it takes input, its text and whether the text fits), and the layout faults
// in it: an interactive widget outside the window, two interactive widgets on top of each other,
// an interactive widget under an ad, a text cut by its box. Pure layout arithmetic on the live UI
// (no rendering), for state dumps and layout checks at any window size.
#pragma once

#include "engine/ui/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Canvas;

class UiAudit {
public:
    struct Widget {
        std::string path;
        Rect rect;                // screen pixels, origin at the bottom left
        bool interactive = false; // a usable widget (button, slider, field, ...)
        bool takesInput = false;  // interactive, and a press on its centre reaches it now
        bool hasText = false;     // a text of its own (a button also shows its caption's below)
        std::string text;
        bool textFits = true;
        bool onCover = false; // part of an ad (or whatever else the caller calls a cover)
    };
    // Something that may lie over the screen's widgets, such as a banner ad.
    struct Cover {
        std::string name;
        Rect rect;
    };
    struct Problem {
        std::string kind; // "outside", "overlap", "covered", "text cut"
        std::string path;
        std::string other; // the other widget or the cover, when there is one
        std::string Describe() const;
    };

    // Whether a canvas's widgets are covers (ads); none by default.
    using CoverCanvas = std::function<bool(const Canvas&)>;

    // Every visible widget of the screen-space canvases of the loaded scenes, in draw order.
    static std::vector<Widget> Snapshot(const CoverCanvas& isCover = {});
    // The faults of `widgets` on a screen of the given size, with `covers` over it.
    static std::vector<Problem> Check(const std::vector<Widget>& widgets, const std::vector<Cover>& covers,
                                      int screenWidth, int screenHeight);
};

} // namespace engine

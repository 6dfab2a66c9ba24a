// ScreenNotice: short lines of news at the top of the screen ("Bug report saved: …", a content file
// that failed its check), each under a key so a newer line replaces an older one. A line shows for
// a while, or until it is cleared. It lives across scene loads and is made when first needed.
#pragma once

#include "engine/core/Behaviour.h"

#include <string>
#include <vector>

class ScreenNotice final : public engine::Behaviour {
    KES_COMPONENT(ScreenNotice, engine::Behaviour)
public:
    // Shows `text` under `key` for `seconds` of real time (0: until cleared).
    static void Show(const std::string& key, const std::string& text, float seconds);
    static void Clear(const std::string& key);
    // The lines showing now, oldest first.
    static std::vector<std::string> Lines();

    void OnGUI() override;

private:
    struct Line {
        std::string key, text;
        double until = 0.0; // real time; 0 for no end
    };
    static std::vector<Line>& lines();
    static void Expire();
};

// ClickResult: whether a scripted click or submit went through, and why not.
#pragma once

#include <string>

namespace engine {

namespace ui {

struct ClickResult {
    bool ok = false;
    // Why the click was refused; empty when it went through.
    std::string reason;
};

} // namespace ui

using ui::ClickResult;

} // namespace engine

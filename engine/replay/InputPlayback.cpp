/*
 * Hands recorded events to Input, Screen and Application; next_ only moves forward, so each event
 * is fed once.
 */
#include "engine/replay/InputPlayback.h"

#include "engine/platform/Application.h"
#include "engine/ui/Screen.h"

namespace engine {

void InputPlayback::Feed(int64_t frame) {
    // Events must be sorted by frame: with events at 3, 3 and 5, Feed(3) takes two and Feed(5) the
    // third.
    for (; next_ < replay_.events.size() && replay_.events[next_].frame <= frame; ++next_) {
        const ReplayEvent& e = replay_.events[next_];
        switch (e.kind) {
        case ReplayEvent::Kind::Input:
            Input::Apply(e.feed);
            break;
        case ReplayEvent::Kind::Screen:
            Screen::SetResolution(e.size.x, e.size.y);
            break;
        case ReplayEvent::Kind::Focus:
            Application::SetFocused(e.focused);
            break;
        case ReplayEvent::Kind::Clock:
            break; // read by the playback clock
        }
    }
}

} // namespace engine

/*
 * Keeps a run's outside events as a list stamped with frame numbers. Start empties the list and
 * hooks an observer on Input; feeds, window changes found by BeginFrame and readings from
 * NoteClock all pass through Add, which stamps them with frame_. BeginFrame and EndFrame must pair
 * up around the game's frame: inFrame_ shuts the observer out in between, and EndFrame moves the
 * stamp on.
 */
#include "engine/replay/InputRecorder.h"

#include "engine/platform/Application.h"
#include "engine/ui/Screen.h"

namespace engine {

InputRecorder::~InputRecorder() {
    // The observer captures this, so it has to be unhooked before the recorder goes away.
    Stop();
}

void InputRecorder::Start(Replay start) {
    replay_ = std::move(start);
    replay_.events.clear();
    frame_ = 0;
    overflowed_ = false;
    screen_ = {Screen::width(), Screen::height()};
    replay_.screen = screen_;
    focused_ = Application::isFocused();
    // Replay has no field for the starting focus, so an unfocused start is kept as an event of
    // frame 0.
    if (!focused_) {
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Focus;
        e.focused = false;
        Add(std::move(e));
    }
    recording_ = true;
    Input::SetFeedObserver([this](const Input::Feed& feed) {
        if (inFrame_) return;
        ReplayEvent e;
        e.frame = frame_;
        e.kind = ReplayEvent::Kind::Input;
        e.feed = feed;
        Add(std::move(e));
    });
}

void InputRecorder::Stop() {
    if (!recording_) return;
    Input::SetFeedObserver(nullptr);
    recording_ = false;
}

void InputRecorder::Add(ReplayEvent event) {
    // At the limit new events are dropped and the flag stays set until the next Start, while
    // frame_ still counts on.
    if (replay_.events.size() >= kMaxEvents) {
        overflowed_ = true;
        return;
    }
    event.frame = frame_;
    replay_.events.push_back(std::move(event));
}

void InputRecorder::BeginFrame() {
    if (!recording_) return;
    // The window's size and focus as the frame will see them.
    const glm::ivec2 size{Screen::width(), Screen::height()};
    if (size != screen_) {
        screen_ = size;
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Screen;
        e.size = size;
        Add(std::move(e));
    }
    if (Application::isFocused() != focused_) {
        focused_ = Application::isFocused();
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Focus;
        e.focused = focused_;
        Add(std::move(e));
    }
    inFrame_ = true;
}

void InputRecorder::NoteClock(double now) {
    if (!recording_) return;
    ReplayEvent e;
    e.kind = ReplayEvent::Kind::Clock;
    e.clock = now;
    Add(std::move(e));
}

void InputRecorder::EndFrame() {
    if (!recording_) return;
    inFrame_ = false;
    // Input that arrives after frame 0 has ended is stamped 1, to be applied before frame 1.
    ++frame_;
}

Replay InputRecorder::Snapshot(const std::string& digest) const {
    Replay r = replay_;
    r.frames = frame_;
    r.digest = digest;
    return r;
}

} // namespace engine

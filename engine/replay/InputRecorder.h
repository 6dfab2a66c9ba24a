// InputRecorder: keeps every input that reaches the game from outside (devices, scripts, the
// window's size and focus, the real clock's readings) with the frame it arrived before, in a
// Replay. What the game feeds to Input itself while a frame runs is not kept: a playback runs the
// same game code, which feeds it again.
#pragma once

#include "engine/replay/Replay.h"

namespace engine {

class InputRecorder {
public:
    // Runs of more events than this stop growing (a bug report then says it cannot reproduce).
    static constexpr size_t kMaxEvents = 1'000'000;

    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts listening; `start` holds how the run started (its events are dropped).
    void Start(Replay start);
    void Stop();
    bool recording() const { return recording_; }

    // The caller brackets each frame: feeds in between come from the game's own code.
    void BeginFrame();
    void EndFrame();
    // The real clock's reading for the frame about to run.
    void NoteClock(double now);

    int64_t frame() const { return frame_; }
    bool overflowed() const { return overflowed_; }
    // What was recorded so far, ending at this frame with `digest`.
    Replay Snapshot(const std::string& digest) const;
    size_t eventCount() const { return replay_.events.size(); }

private:
    void Add(ReplayEvent event);

    Replay replay_;
    bool recording_ = false;
    bool inFrame_ = false;
    bool overflowed_ = false;
    int64_t frame_ = 0;
    glm::ivec2 screen_{0};
    bool focused_ = true;
};

} // namespace engine

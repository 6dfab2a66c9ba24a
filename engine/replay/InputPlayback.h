// InputPlayback: feeds a Replay's inputs back to the game, frame by frame, as they first arrived.
#pragma once

#include "engine/replay/Replay.h"

namespace engine {

class InputPlayback {
public:
    explicit InputPlayback(const Replay& replay) : replay_(replay) {}

    // Feeds everything that arrived before `frame` and has not been fed yet.
    void Feed(int64_t frame);
    // Whether the recorded run had ended before `frame`.
    bool Finished(int64_t frame) const { return frame >= replay_.frames; }

private:
    const Replay& replay_;
    size_t next_ = 0;
};

} // namespace engine

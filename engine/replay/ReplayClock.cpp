#include "engine/replay/ReplayClock.h"

#include <cmath>

namespace engine {

double RecordingClock::Now() {
    const double real = real_->Now();
    if (origin_ < 0.0) origin_ = real;
    // Whole microseconds since the first reading: the same double comes back from the file.
    const double now = double(std::llround((real - origin_) * 1e6)) * 1e-6;
    recorder_.NoteClock(now);
    return now;
}

PlaybackClock::PlaybackClock(const Replay& replay) {
    for (const ReplayEvent& e : replay.events)
        if (e.kind == ReplayEvent::Kind::Clock) readings_.push_back(e.clock);
}

double PlaybackClock::Now() {
    if (readings_.empty()) return 0.0;
    const double now = readings_[std::min(next_, readings_.size() - 1)];
    ++next_;
    return now;
}

} // namespace engine

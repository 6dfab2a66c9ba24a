// The clocks of a recorded window run: RecordingClock reads the real clock in whole microseconds
// and tells a recorder each reading; PlaybackClock gives the same readings back, one a frame.
#pragma once

#include "engine/replay/InputRecorder.h"
#include "engine/runtime/Time.h"

#include <memory>
#include <vector>

namespace engine {

class RecordingClock final : public Clock {
public:
    RecordingClock(std::unique_ptr<Clock> real, InputRecorder& recorder)
        : real_(std::move(real)), recorder_(recorder) {}
    double Now() override;

private:
    std::unique_ptr<Clock> real_;
    InputRecorder& recorder_;
    double origin_ = -1.0;
};

class PlaybackClock final : public Clock {
public:
    explicit PlaybackClock(const Replay& replay);
    // The last reading again once the recorded ones run out.
    double Now() override;

private:
    std::vector<double> readings_;
    size_t next_ = 0;
};

} // namespace engine

// TimeState: the clocks of the frame loop, which Time reads: the frame's scaled and unscaled steps,
// the fixed step, the time scale, the clocks since start, the frame count and whether a fixed step
// is running. The engine owns one and makes it the current one while it runs.
#pragma once

#include <cassert>
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, timeScale = 1.0f;
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
    // The longest frame step the loop takes (a setting of the engine).
    float maximumDeltaTime = 1.0f / 3.0f;
    // Margin for comparing scheduled times (waits, invokes, timed destruction): far below a frame,
    // so float step sizes and delays never push something due now into the next frame.
    static constexpr double slack = 1e-5;

    // The running engine's.
    static TimeState& Current() {
        assert(current_ && "no Engine is running");
        return *current_;
    }

private:
    friend class Engine;
    static inline TimeState* current_ = nullptr;
};

} // namespace engine

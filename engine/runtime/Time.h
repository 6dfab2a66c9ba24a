// Time: frame and fixed-step timing, with a time scale and an injectable clock.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled seconds of the current frame; inside FixedUpdate, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start (inside FixedUpdate: the fixed-step time).
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static int64_t frameCount();
    static float maximumDeltaTime();
    static bool inFixedTimeStep();
};

// Source of real time for the main loop; tests inject a manual one.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary origin.
    virtual double Now() = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() override;
};

// A clock that moves only when told to, by exact steps.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Step() { now_ += step_; }
    double step() const { return step_; }

private:
    double now_ = 0.0;
    double step_;
};

} // namespace engine

/*
 * Answers timing queries from the current TimeState, so nothing is cached here and a value changed
 * by the frame loop shows at once. While a fixed step runs, deltaTime and time switch to the fixed
 * values, which lets the same behaviour code run in either kind of update.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/TimeState.h"

#include <chrono>

namespace engine {

namespace {
TimeState& state() {
    return TimeState::Current();
}
} // namespace

float Time::deltaTime() {
    return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A zero, negative or NaN step fails the test and the old one stays.
    if (seconds > 0.0f) state().fixedDeltaTime = seconds;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::SetTimeScale(float scale) {
    state().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::time() {
    // The clocks add up as doubles and are narrowed only on return.
    return float(state().inFixedStep ? state().fixedTime : state().time);
}
float Time::unscaledTime() {
    return float(state().unscaledTime);
}
float Time::fixedTime() {
    return float(state().fixedTime);
}
float Time::realtimeSinceStartup() {
    return float(state().realtime);
}
int64_t Time::frameCount() {
    return state().frameCount;
}
float Time::maximumDeltaTime() {
    return state().maximumDeltaTime;
}
bool Time::inFixedTimeStep() {
    return state().inFixedStep;
}

double SteadyClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine

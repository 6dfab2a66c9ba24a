/*
 * Tracks a load shared between a worker and the thread that polls it, through atomic progress and
 * cancel flags.
 */
#include "engine/runtime/AsyncOperation.h"

#include <algorithm>

namespace engine {

void LoadProgress::Report(float fraction) {
    float clamped = std::clamp(fraction, 0.0f, 1.0f);
    // Progress only moves forward.
    float seen = fraction_.load();
    // A failed exchange reloads seen, so the loop ends once another thread has stored a higher
    // value.
    while (clamped > seen && !fraction_.compare_exchange_weak(seen, clamped)) {
    }
}

AsyncOperation::~AsyncOperation() {
    // Cancelling first lets the preparation stop early; destroying a thread that is still joinable
    // would terminate the program.
    progress_.cancelled_ = true;
    if (worker_.joinable()) worker_.join();
}

float AsyncOperation::progress() const {
    if (done_) return 1.0f;
    if (prepared_) return 0.9f;
    return 0.9f * progress_.fraction();
}

} // namespace engine

/*
 * Keeps a growing list of frame durations and derives the figures from it on demand. Add only
 * appends; the rate and the recent frames are read from the list's end, while Summarize ranks the
 * whole list through FrameSummary. Reset empties the list and restarts the CPU clock's base
 * together, so cpuPerFrame divides time and frames of the same span.
 */
#include "engine/render/FrameTimes.h"
#include "engine/runtime/FrameSummary.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace engine {

void FrameTimes::Add(float seconds) {
    all_.push_back(seconds);
}

void FrameTimes::Reset() {
    all_.clear();
    cpuAtReset_ = ProcessCpuSeconds();
}

double FrameTimes::ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Threads running at once add up here, so the result can exceed the frame's duration.
float FrameTimes::cpuPerFrame() const {
    return all_.empty() ? 0.0f : float((ProcessCpuSeconds() - cpuAtReset_) / double(all_.size()));
}

std::vector<float> FrameTimes::Recent() const {
    const size_t n = std::min(all_.size(), kRecent);
    return std::vector<float>(all_.end() - long(n), all_.end());
}

// Walks back from the newest frame until a second is filled, counting the frame that crosses it
// whole: frames of 0.4 s stop at three, 3 / 1.2 = 2.5 fps.
float FrameTimes::fps() const {
    float sum = 0.0f;
    size_t n = 0;
    for (auto it = all_.rbegin(); it != all_.rend() && sum < 1.0f; ++it, ++n)
        sum += *it;
    return sum > 0.0f ? float(n) / sum : 0.0f;
}

FrameTimes::Summary FrameTimes::Summarize() const {
    Summary s;
    s.frames = all_.size();
    const FrameSummary ranks = FrameSummary::Of(all_);
    s.median = ranks.median;
    s.p99 = ranks.p99;
    s.worst = ranks.worst;
    return s;
}

std::string FrameTimes::Describe(const Summary& s) {
    if (s.frames == 0) return "no frames";
    const float ms = 1000.0f;
    return fmt::format(
        "{} frames: median {:.1f} ms ({:.1f} fps), slowest 1 % {:.1f} ms ({:.2f}x), worst {:.1f} ms "
        "({:.2f}x)",
        s.frames, s.median * ms, 1.0f / s.median, s.p99 * ms, s.p99 / s.median, s.worst * ms,
        s.worst / s.median);
}

} // namespace engine

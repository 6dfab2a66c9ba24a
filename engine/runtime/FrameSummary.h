#pragma once

#include <vector>

namespace engine {

// The median, slowest 1 % and worst of a run of frame times, by nearest rank: the value below which
// the given share of the frames lies. Zero for no frames.
struct FrameSummary {
    float median = 0.0f, p99 = 0.0f, worst = 0.0f;

    static FrameSummary Of(std::vector<float> times);
};

} // namespace engine

/*
 * Reduces a list of frame times to three figures by sorting it and picking by rank.
 */
#include "engine/runtime/FrameSummary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

FrameSummary FrameSummary::Of(std::vector<float> times) {
    FrameSummary s;
    if (times.empty()) return s;
    std::sort(times.begin(), times.end());
    auto rank = [&](double share) {
        // Ranks count from 1: ten times at 0.99 give ceil(9.9) = 10, so index 9.
        const size_t i = size_t(std::ceil(share * double(times.size()))) - 1;
        return times[std::min(i, times.size() - 1)];
    };
    s.median = rank(0.5);
    s.p99 = rank(0.99);
    s.worst = times.back();
    return s;
}

} // namespace engine

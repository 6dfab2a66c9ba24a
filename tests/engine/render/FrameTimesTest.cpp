// The frame-time figures --stats prints: nearest-rank median and slowest 1 %, and the worst.
#include "engine/render/FrameTimes.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(FrameTimes, MedianSlowestPercentAndWorstOverEveryFrameSinceTheReset) {
    FrameTimes t;
    EXPECT_EQ(t.Summarize().frames, 0u);
    EXPECT_EQ(FrameTimes::Describe(t.Summarize()), "no frames");
    t.Add(1.0f); // before the reset: not counted
    t.Reset();
    // 200 frames: 196 at 16 ms, three at 32 ms, one at 48 ms (in the middle, not at the end).
    for (int i = 0; i < 200; ++i)
        t.Add(i == 100 ? 0.048f : i % 60 == 7 && i < 180 ? 0.032f : 0.016f);
    const FrameTimes::Summary s = t.Summarize();
    EXPECT_EQ(s.frames, 200u);
    EXPECT_FLOAT_EQ(s.median, 0.016f);
    EXPECT_FLOAT_EQ(s.p99, 0.032f) << "the 198th of 200 sorted";
    EXPECT_FLOAT_EQ(s.worst, 0.048f);
    EXPECT_EQ(FrameTimes::Describe(s),
              "200 frames: median 16.0 ms (62.5 fps), slowest 1 % 32.0 ms (2.00x), worst 48.0 ms (3.00x)");
    EXPECT_EQ(t.Recent().size(), 200u) << "fewer frames than the graph holds";
    EXPECT_FLOAT_EQ(t.Recent().back(), 0.016f);
    EXPECT_NEAR(t.fps(), 62.5f, 0.5f);
}

/*
 * Checks a process-wide random generator: what it returns depends on the seed or restored state
 * and on what was drawn since. Tests therefore seed it first, which also makes the statistical
 * checks repeat exactly from run to run. They cover replay, integer and float ranges, and points
 * in and on round shapes.
 */
#include "engine/platform/Random.h"

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Moves the shared generator on by count draws; the values lie in 0 to 999999, as the upper bound
// is excluded.
std::vector<int> Draw(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(Random::Range(0, 1000000));
    return out;
}

TEST(Random, SameSeedReplaysAndStateRestores) {
    Random::InitState(1234);
    const std::vector<int> first = Draw(50);
    Random::InitState(1234);
    EXPECT_EQ(Draw(50), first);
    Random::InitState(1235);
    EXPECT_NE(Draw(50), first);

    Random::InitState(7);
    // Steps away from the seeded state, so that restoring is tested in the middle of a stream.
    Draw(3);
    const Random::State saved = Random::GetState();
    const std::vector<int> after = Draw(20);
    Random::SetState(saved);
    EXPECT_EQ(Draw(20), after);
}

// Saved replays and scripted tests depend on this exact stream; it must not change with the
// compiler or the standard library.
TEST(Random, StreamForSeedIsFixed) {
    Random::InitState(42);
    const std::vector<int> expected = {413701, 969787, 3983, 539537, 650083, 594796, 684602, 522603};
    EXPECT_EQ(Draw(8), expected);
}

TEST(Random, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random::InitState(99);
    const struct { int a, b; } ranges[] = {{0, 1}, {0, 3}, {-5, 5}, {10, 17}, {INT_MAX - 2, INT_MAX}};
    for (const auto& r : ranges) {
        std::map<int, int> seen;
        for (int i = 0; i < 3000; ++i) {
            const int v = Random::Range(r.a, r.b);
            ASSERT_GE(v, r.a);
            ASSERT_LT(v, r.b);
            ++seen[v];
        }
        // Widened before subtracting, the difference is the number of distinct values expected: 10
        // for -5..5, and 2 for the range ending at INT_MAX, which is itself excluded.
        EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(r.b) - r.a) << r.a << ".." << r.b;
    }
    // An empty or reversed integer range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);

    // The whole int span must not overflow and must reach both signs.
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
        ASSERT_LT(v, INT_MAX);
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, IntRangeIsEven) {
    Random::InitState(5);
    std::map<int, int> counts;
    for (int i = 0; i < 60000; ++i)
        ++counts[Random::Range(0, 6)];
    for (const auto& [value, count] : counts) {
        // 60000 draws over 6 values average 10000 each with a standard deviation of about 91, so
        // 400 leaves ample room for chance yet catches a skew beyond 4 percent.
        EXPECT_NEAR(count, 10000, 400) << "value " << value;
    }
}

TEST(Random, FloatRangesStayInsideInclusiveBounds) {
    Random::InitState(3);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        // Unlike the integer overload, the float one accepts its bounds in either order.
        const float reversed = Random::Range(5.0f, -5.0f);
        ASSERT_GE(reversed, -5.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    // About 20 of the 20000 draws should fall within 0.001 of each end, so both extremes must be
    // closely approached.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, SpherePointsAndCirclePoints) {
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 in = Random::insideUnitSphere();
        ASSERT_LE(in.x * in.x + in.y * in.y + in.z * in.z, 1.0f);
        const glm::vec3 on = Random::onUnitSphere();
        ASSERT_NEAR(std::sqrt(on.x * on.x + on.y * on.y + on.z * on.z), 1.0f, 1e-5f);
        const glm::vec2 c = Random::insideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
    }
}

} // namespace
} // namespace engine

/*
 * Pins down, with tables of inputs and expected results, how a double becomes short text and how
 * it becomes an int.
 */
#include "engine/platform/Format.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FormatFloat, SevenSignificantDigitsWithoutTrailingZeros) {
    // The rows show plain notation from 0.00001 up to just below 1e7 and an exponent outside that.
    // Negative zero loses its sign, and digits beyond the seventh are rounded, so 123.456789 gives
    // 123.4568.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {0.1f, "0.1"}, // the float's extra binary digits fall beyond the seventh
        {2.0, "2"},
        {-0.5, "-0.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {1234567.8, "1234568"},
        {123.456789, "123.4568"},
        {1.0f / 3.0f, "0.3333333"},
        {100.0, "100"},
        {1e6, "1000000"},
        {9999999.6, "10000000"}, // rounds up to 1e7 yet started below it: still written out
        {1e7, "1e+07"},
        {12345678.0, "1.234568e+07"},
        {0.0001, "0.0001"},
        {0.000015, "0.000015"}, // %g alone would switch to an exponent here
        {1e-5, "0.00001"},
        {0.0000012345, "1.2345e-06"},
        {-273.15, "-273.15"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text) << "value " << c.value;
    }
}

TEST(RoundToInt, NearestWithHalvesToEven) {
    // A tie goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Values beyond the int range
    // stop at its nearest end, so 1e12 gives INT_MAX, and NaN gives 0.
    const struct {
        double value;
        int rounded;
    } cases[] = {
        {2.5, 2},   {3.5, 4},  {-2.5, -2},      {-3.5, -4},       {0.5, 0},
        {1.5, 2},   {-0.5, 0}, {2.4999999, 2},  {2.5000001, 3},   {-1.2, -1},
        {-1.7, -2}, {7.0, 7},  {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << "value " << c.value;
    }
}

} // namespace
} // namespace engine

#include "engine/platform/Format.h"

#include "engine/platform/FloatChars.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr int kSignificantDigits = 7;

// Drops trailing zeros after the decimal point, then the point itself if nothing follows it.
void TrimFraction(std::string& s) {
    if (s.find('.') == std::string::npos) return;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
}

} // namespace

std::string FormatFloat(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0.0) return "0"; // also folds -0 into "0"

    std::array<char, 64> buf{};
    char* const first = buf.data();
    char* const last = first + buf.size() - 1; // keeps a terminating zero for strtol below
    const double magnitude = std::fabs(v);
    if (magnitude < 1e-5 || magnitude >= 1e7) {
        char* general = FloatToChars(first, last, v, std::chars_format::general, kSignificantDigits);
        return std::string(first, general);
    }

    // The exponent after rounding to 7 significant digits decides how many decimals remain;
    // 9999999.6 rounds up to 1e7 and must still be written out in full.
    char* sci = FloatToChars(first, last, v, std::chars_format::scientific, kSignificantDigits - 1);
    *sci = '\0';
    const long exponent = std::strtol(std::strchr(first, 'e') + 1, nullptr, 10);
    const int decimals =
        exponent >= kSignificantDigits - 1 ? 0 : kSignificantDigits - 1 - static_cast<int>(exponent);

    char* fixed = FloatToChars(first, last, v, std::chars_format::fixed, decimals);
    std::string out(first, fixed);
    TrimFraction(out);
    return out;
}

int RoundToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    // v - floor(v) is exact for every double in the int range, so the halfway test is exact.
    const double lower = std::floor(v);
    const double fraction = v - lower;
    double rounded = lower;
    if (fraction > 0.5) {
        rounded = lower + 1.0;
    } else if (fraction == 0.5) {
        rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return static_cast<int>(rounded);
}

} // namespace engine

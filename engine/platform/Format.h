// Number formatting and rounding shared by logs and on-screen texts, so that every float the
// player or a log reader sees is written the same way.
#pragma once

#include <string>

namespace engine {

// Up to 7 significant digits, no trailing zeros and no trailing dot ("0.1", "2", "-0.5").
// Magnitudes in [1e-5, 1e7) are always written out in full; smaller or larger ones use the
// exponent form ("1e+07", "1.5e-06"). Negative zero prints as "0"; NaN and infinities print
// as "NaN", "Infinity" and "-Infinity". Independent of the C locale.
std::string FormatFloat(double v);

// Rounds to the nearest int, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Values beyond
// the int range clamp to it; NaN gives 0.
int RoundToInt(double v);

} // namespace engine

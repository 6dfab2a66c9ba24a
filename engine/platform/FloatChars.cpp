/*
 * Converts floating-point numbers to and from text through one of two sets of functions picked at
 * compile time. Under Emscripten, snprintf writes and strtod or strtof reads, wrapped so that they
 * follow the charconv rules; elsewhere std::to_chars and std::from_chars do the work. Both sets
 * signal failure alike: nullptr when the text does not fit, false when it does not parse whole.
 */
#include "engine/platform/FloatChars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

#if defined(__EMSCRIPTEN__)

namespace {
char* Print(char* first, char* last, const char* format, int precision, double v) {
    const int n = std::snprintf(first, size_t(last - first), format, precision, v);
    // snprintf returns the length it wanted without the terminating zero, which needs room too: 4
    // characters in a 4-byte range give nullptr.
    return n < 0 || n >= last - first ? nullptr : first + n;
}

// strtod/strtof with from_chars' rules: no leading spaces or '+', all of the text used.
template <class T> bool Parse(std::string_view text, T& out, T (*convert)(const char*, char**)) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.front() == '\n')
        return false;
    // A string_view need not end in a zero, which strtod and strtof rely on.
    const std::string copy(text);
    char* end = nullptr;
    // The C library sets errno on a range error but does not reset it on success, so an old ERANGE
    // would reject a good number.
    errno = 0;
    const T value = convert(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}
} // namespace

char* FloatToChars(char* first, char* last, double v, std::chars_format format, int precision) {
    const char* pattern = format == std::chars_format::scientific ? "%.*e"
                          : format == std::chars_format::fixed    ? "%.*f"
                                                                  : "%.*g";
    return Print(first, last, pattern, precision, v);
}

char* FloatToChars(char* first, char* last, float v) {
    // The fewest significant digits that read back exactly (9 always do for a float).
    for (int digits = 1; digits <= 9; ++digits) {
        char* end = Print(first, last, "%.*g", digits, double(v));
        if (!end) return nullptr;
        // 0.1f returns at one digit, as "0.1" reads back equal; NaN equals nothing, so it leaves
        // through the digits == 9 test.
        if (std::strtof(std::string(first, end).c_str(), nullptr) == v || digits == 9) return end;
    }
    return nullptr;
}

bool ParseFloat(std::string_view text, double& out) {
    return Parse<double>(text, out, std::strtod);
}

bool ParseFloat(std::string_view text, float& out) {
    return Parse<float>(text, out, std::strtof);
}

#else

char* FloatToChars(char* first, char* last, double v, std::chars_format format, int precision) {
    const auto r = std::to_chars(first, last, v, format, precision);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

char* FloatToChars(char* first, char* last, float v) {
    const auto r = std::to_chars(first, last, v);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

namespace {
template <class T> bool Parse(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops without error at the first character that does not fit, so "1.5x" is
    // refused only by the end check.
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

bool ParseFloat(std::string_view text, double& out) {
    return Parse(text, out);
}

bool ParseFloat(std::string_view text, float& out) {
    return Parse(text, out);
}

#endif

} // namespace engine

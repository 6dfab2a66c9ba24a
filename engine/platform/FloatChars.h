// Floating-point numbers to and from text, as std::to_chars / std::from_chars do them. The
// WebAssembly toolchain's C++ library has those only for integers, so there they are made of the C
// library's formatting and parsing (whose "C" locale is the only one in the browser).
#pragma once

#include <charconv>
#include <string_view>

namespace engine {

// Like std::to_chars(first, last, v, format, precision): the end of what was written, or nullptr
// when it does not fit.
char* FloatToChars(char* first, char* last, double v, std::chars_format format, int precision);

// Like std::to_chars(first, last, v): the shortest text that reads back as the same float.
char* FloatToChars(char* first, char* last, float v);

// Like std::from_chars over the whole of text (general format): false unless all of it is a number.
bool ParseFloat(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);

} // namespace engine

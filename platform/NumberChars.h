#pragma once

#include <charconv>
#include <system_error>

namespace Platform {

// std::from_chars for floating-point numbers on every C++ library the game is built with. Phone
// toolchains ship libc++, which before version 17 lacks the floating-point overloads; there the
// stand-in reads the same texts to the same values (the nearest, whatever the C locale says).
std::from_chars_result floatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format = std::chars_format::general);
std::from_chars_result floatFromChars(const char* first, const char* last, long double& value,
                                      std::chars_format format = std::chars_format::general);

// The stand-in itself, built everywhere so it is tested against the library's own: the syntax of
// from_chars for the format (no leading '+', no blanks; no hexadecimal, which the game never reads)
// checked here, the conversion left to the C library in the "C" locale.
template <class F>
std::from_chars_result portableFromChars(const char* first, const char* last, F& value, std::chars_format format);

} // namespace Platform

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Varnel::Tools {

// Numbers as stored text, the same on every machine whatever the C locale: general form, the
// shortest of fixed and exponent notation ("0.5", "-20", "1", "1E+20", "1E-05"), a float with up to
// 7 significant digits, a double with up to 15, and a decimal (the money-like type, here a long
// double) with up to 18 and never in exponent form. Booleans are "True" and "False".
//
// Parsing takes what writing gives and a little more: surrounding blanks, a leading "+", any case
// of the exponent mark, "NaN", "Infinity" and "-Infinity" (in any case). Anything else, and a number outside the
// type's range, is a FormatException naming the text.
class NumberText {
public:
    NumberText() = delete;

    using Decimal = long double;

    static std::string format(int value);
    static std::string format(std::int64_t value);
    static std::string format(float value);
    static std::string format(double value);
    static std::string formatDecimal(Decimal value);
    static std::string format(bool value);

    static int parseInt(std::string_view text);
    static std::int64_t parseLong(std::string_view text);
    static float parseFloat(std::string_view text);
    static double parseDouble(std::string_view text);
    static Decimal parseDecimal(std::string_view text);
    // "True" or "False" in any case.
    static bool parseBool(std::string_view text);
};

} // namespace Varnel::Tools

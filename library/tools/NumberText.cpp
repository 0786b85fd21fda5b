/*
 * Converts integers, floating-point values and booleans to text and back. Writing goes through
 * std::to_string or the shared general() helper, and formatDecimal() takes a second pass when the
 * first result has an exponent. Parsing trims blanks, deals with the sign by hand, then insists
 * that the character parser consumes all that is left. Text that fails a check ends in refuse(),
 * which throws, so a parser that returns has read its whole input. No state is kept between calls.
 */
#include "library/tools/NumberText.h"

#include "library/StringExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/NumberChars.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Varnel::Tools {

namespace {

// Quotes at most 64 characters, so that a huge input can't swell the message. Being noreturn, it
// can end a function that must return a value, as in parseBool().
[[noreturn]] void refuse(std::string_view text, std::string_view kind) {
    CommonTools::throwException<Platform::FormatException>(
        "NumberText", fmt::format("\"{0}\" is not {1}.", text.substr(0, 64), kind));
}

std::string_view trimmed(std::string_view text) {
    // The cast matters: isspace() is undefined for a negative value, which a plain char above 127
    // can be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "%G" as printf gives it, with the non-finite values named.
template <class F>
std::string general(F value, int digits) {
    // Left to fmt, an infinity would come out as "INF", which parseFloating() refuses.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return fmt::format("{:.{}G}", value, digits);
}

template <class I>
I parseInteger(std::string_view text, std::string_view kind) {
    std::string_view digits = trimmed(text);
    // from_chars reads a minus but no plus, so the plus is dropped here. The second test keeps
    // "+-5" from passing as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') {
            refuse(text, kind);
        }
    }
    I value{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12a" stops short of the end and 2147483648 overflows an int; both are refused, as is a lone
    // "+", which leaves no digits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        refuse(text, kind);
    }
    return value;
}

template <class F>
F parseFloating(std::string_view text, std::string_view kind) {
    std::string_view digits = trimmed(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (StringExtension::equalsIgnoreCase(digits, "NaN")) {
        // The sign has no effect here: "-NaN" reads as plain NaN.
        return std::numeric_limits<F>::quiet_NaN();
    }
    if (StringExtension::equalsIgnoreCase(digits, "Infinity")) {
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    }
    // from_chars takes neither a sign of its own after ours nor "inf"/"nan" spellings we did not allow.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        refuse(text, kind);
    }
    F value{};
    const auto [end, error] =
        Platform::floatFromChars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    // A parse that stops before the end of the text is refused just like one that reports an
    // error.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        refuse(text, kind);
    }
    // The sign goes on last, so "-0" gives a negative zero.
    return negative ? -value : value;
}

} // namespace

std::string NumberText::format(int value) {
    return std::to_string(value);
}
std::string NumberText::format(std::int64_t value) {
    return std::to_string(value);
}
std::string NumberText::format(float value) {
    return general(value, 7);
}
std::string NumberText::format(double value) {
    // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0.3", not 0.30000000000000004.
    return general(value, 15);
}
std::string NumberText::format(bool value) {
    return value ? "True" : "False";
}

std::string NumberText::formatDecimal(Decimal value) {
    // The digit count below takes a logarithm, which needs a finite value.
    if (!std::isfinite(value)) {
        return general(value, 18);
    }
    std::string text = fmt::format("{:.18G}", value);
    if (text.find('E') == std::string::npos) {
        return text;
    }
    // Decimals are written in full: enough places for 18 significant digits, trailing zeros dropped.
    const int magnitude = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // 1.5E-05 has magnitude -5 and so gets 22 places, trimmed to "0.000015"; 2.5E+20 gets 0
    // places.
    text = fmt::format("{:.{}f}", value, std::max(0, 17 - magnitude));
    // Without a point the trailing zeros are part of the number, as in 250000000000000000000, and
    // must stay.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

int NumberText::parseInt(std::string_view text) {
    return parseInteger<int>(text, "a whole number");
}
std::int64_t NumberText::parseLong(std::string_view text) {
    return parseInteger<std::int64_t>(text, "a whole number");
}
float NumberText::parseFloat(std::string_view text) {
    return parseFloating<float>(text, "a number");
}
double NumberText::parseDouble(std::string_view text) {
    return parseFloating<double>(text, "a number");
}

NumberText::Decimal NumberText::parseDecimal(std::string_view text) {
    // A decimal has no exponent and no non-finite values.
    const std::string_view digits = trimmed(text);
    // These letters catch exponents, "NaN" and "Infinity", which parseFloating() would otherwise
    // accept.
    if (digits.find_first_of("eEnNiI") != std::string_view::npos) {
        refuse(text, "a decimal number");
    }
    return parseFloating<Decimal>(digits, "a decimal number");
}

bool NumberText::parseBool(std::string_view text) {
    const std::string_view word = trimmed(text);
    if (StringExtension::equalsIgnoreCase(word, "True")) {
        return true;
    }
    if (StringExtension::equalsIgnoreCase(word, "False")) {
        return false;
    }
    refuse(text, "True or False");
}

} // namespace Varnel::Tools

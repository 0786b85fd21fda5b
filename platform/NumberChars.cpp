/*
 * Reads floating-point numbers from a character range with the contract of std::from_chars.
 * portableFromChars works in two steps: numberEnd scans the syntax to find where the number stops,
 * then convert hands just that text to the C library under a fixed "C" locale. floatFromChars
 * forwards to it when built with libc++ and to std::from_chars otherwise.
 */
#include "platform/NumberChars.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace Platform {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the longest number from_chars would take at first, or first when there is none.
const char* numberEnd(const char* first, const char* last, std::chars_format format) {
    const char* at = first;
    if (at != last && *at == '-') {
        ++at;
    }
    // "inf", "infinity" and "nan" in any case, as from_chars takes them.
    const auto word = [&](const char* text) {
        const char* p = at;
        for (; *text; ++text, ++p) {
            // Setting bit 0x20 turns an ASCII capital into its small letter, so "NaN" matches
            // "nan".
            if (p == last || (*p | 0x20) != *text) {
                return static_cast<const char*>(nullptr);
            }
        }
        return p;
    };
    // The longer word is tried first, otherwise "infinity" would end after its first three
    // letters.
    if (const char* end = word("infinity")) {
        return end;
    }
    if (const char* end = word("inf")) {
        return end;
    }
    if (const char* end = word("nan")) {
        return end;
    }
    const char* digits = at;
    while (at != last && isDigit(*at)) {
        ++at;
    }
    // Digits on one side of the point are enough: "5." and ".5" are numbers, "." and "-" are not.
    bool any = at != digits;
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (at != last && isDigit(*at)) {
            ++at;
        }
        any = any || at != fraction;
    }
    if (!any) {
        return first;
    }
    // In the fixed format "1e5" is the number 1, and the scan stops at the "e".
    const bool exponentAllowed = format != std::chars_format::fixed;
    if (exponentAllowed && at != last && (*at == 'e' || *at == 'E')) {
        // Keeps the place of the "e" so the scan can go back to it: in the general format "2.5e+x"
        // ends after "2.5".
        const char* mark = at++;
        if (at != last && (*at == '+' || *at == '-')) {
            ++at;
        }
        const char* exponent = at;
        while (at != last && isDigit(*at)) {
            ++at;
        }
        if (at == exponent) {
            at = mark; // "1e" is the number 1 followed by "e"
        }
    } else if (format == std::chars_format::scientific) {
        return first; // scientific needs its exponent
    }
    return at;
}

locale_t cLocale() {
    // Created once and kept for the life of the process. With the process locale, a decimal comma
    // would make "1.5" read as 1.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

template <class F>
F convert(const char* text, char** end);
template <>
float convert<float>(const char* text, char** end) {
    return strtof_l(text, end, cLocale());
}
template <>
double convert<double>(const char* text, char** end) {
    return strtod_l(text, end, cLocale());
}
template <>
long double convert<long double>(const char* text, char** end) {
    return strtold_l(text, end, cLocale());
}

} // namespace

template <class F>
std::from_chars_result portableFromChars(const char* first, const char* last, F& value, std::chars_format format) {
    const char* end = numberEnd(first, last, format);
    if (end == first) {
        return {first, std::errc::invalid_argument};
    }
    // The range need not end in a zero byte, which the C functions require, so the number is
    // copied. The copy also stops them from reading past the scan: for "0x10" they see only "0".
    const std::string text(first, end);
    char* stop = nullptr;
    // The C library sets errno on a range error but does not clear it on success, so an old ERANGE
    // would be taken for this call's.
    errno = 0;
    const F converted = convert<F>(text.c_str(), &stop);
    // Too large, or so small it reads as zero; a subnormal number is a value (C says ERANGE for it).
    if (errno == ERANGE &&
        (converted == 0 || converted > std::numeric_limits<F>::max() || converted < std::numeric_limits<F>::lowest())) {
        // For float, "1e50" converts to infinity, which is above max(), and "1e-60" to zero. The
        // text "inf" does not come here, because it sets no ERANGE.
        return {end, std::errc::result_out_of_range}; // value untouched, as from_chars leaves it
    }
    value = converted;
    return {end, std::errc()};
}

// The header only declares the template, so other files can link against just the types
// instantiated here.
template std::from_chars_result portableFromChars(const char*, const char*, float&, std::chars_format);
template std::from_chars_result portableFromChars(const char*, const char*, double&, std::chars_format);
template std::from_chars_result portableFromChars(const char*, const char*, long double&, std::chars_format);

#if defined(_LIBCPP_VERSION)
std::from_chars_result floatFromChars(const char* first, const char* last, float& value, std::chars_format format) {
    return portableFromChars(first, last, value, format);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value, std::chars_format format) {
    return portableFromChars(first, last, value, format);
}
std::from_chars_result floatFromChars(const char* first, const char* last, long double& value,
                                      std::chars_format format) {
    return portableFromChars(first, last, value, format);
}
#else
std::from_chars_result floatFromChars(const char* first, const char* last, float& value, std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value, std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::from_chars_result floatFromChars(const char* first, const char* last, long double& value,
                                      std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
#endif

} // namespace Platform

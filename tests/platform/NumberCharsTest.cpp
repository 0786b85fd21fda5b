#include "platform/NumberChars.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

// The stand-in for C++ libraries without floating-point from_chars reads every text as the library's
// own does: the same value, the same end, the same error, in every format the game reads. (Where the
// library has none, there is nothing to compare with.)
#if !defined(_LIBCPP_VERSION)
template <class F>
void expectSameAsTheLibrary(const std::string& text, std::chars_format format) {
    F expected = F(-7);
    F got = F(-7);
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected, format);
    const auto have = Platform::portableFromChars(text.data(), text.data() + text.size(), got, format);
    EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
    EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << '"' << text << '"';
    } else {
        EXPECT_EQ(got, expected) << '"' << text << '"';
    }
}

TEST(NumberCharsTest, TheStandInReadsAsTheLibraryDoes) {
    // A locale with a decimal comma must change nothing (when the machine has one).
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Not "1e": libstdc++ refuses it whole where the standard reads the 1 and stops at the "e"; the
    // game's readers need the whole text a number, so both are refused there.
    for (const char* text : {"0.5",
                             "-20",
                             "1",
                             "1E+20",
                             "1e-05",
                             "3.4028235e38",
                             "0.1",
                             ".5",
                             "5.",
                             "-0",
                             "2.5x",
                             "",
                             "-",
                             "+1",
                             " 1",
                             ".",
                             "e5",
                             "1e400",
                             "1e-400",
                             "inf",
                             "-Infinity",
                             "nan",
                             "INFx",
                             "0.30000000000000004",
                             "123456789012345678901234567890",
                             "1.5e3.2"}) {
        for (const auto format :
             {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
            expectSameAsTheLibrary<float>(text, format);
            expectSameAsTheLibrary<double>(text, format);
        }
        expectSameAsTheLibrary<long double>(text, std::chars_format::general);
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}
#endif

} // namespace

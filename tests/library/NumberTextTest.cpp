/*
 * Checks the text form of numbers and booleans in both directions, from value to text and back.
 * The float and double cases run through one table that holds the expected text for each width,
 * since the same value is written with fewer digits as a float. Other tests cover independence
 * from the C locale, whole numbers, decimals and the texts that must be refused. Refused text must
 * raise a FormatException, and for one case its exact message is compared as well.
 */
#include "library/tools/NumberText.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using Varnel::Tools::NumberText;

namespace {

// A float keeps seven significant digits and a double fifteen. So 1234567 fits a float in plain
// form, while 12345678 has eight digits and becomes 1.234568E+07.
TEST(NumberTextTest, FloatsAndDoublesAreWrittenInGeneralFormAndReadBack) {
    struct Case {
        double value;
        const char* asFloat;
        const char* asDouble;
    };
    const Case cases[] = {
        {0.5, "0.5", "0.5"},
        {-20, "-20", "-20"},
        {1, "1", "1"},
        {0, "0", "0"},
        {1e20, "1E+20", "1E+20"},
        {1e-5, "1E-05", "1E-05"},
        {0.0001, "0.0001", "0.0001"},
        {1234567.0, "1234567", "1234567"},
        {12345678.0, "1.234568E+07", "12345678"},
        {0.1, "0.1", "0.1"},
        {1.0 / 3.0, "0.3333333", "0.333333333333333"},
        {-80, "-80", "-80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::format(static_cast<float>(c.value)), c.asFloat) << c.value;
        EXPECT_EQ(NumberText::format(c.value), c.asDouble) << c.value;
        // The expected value comes from the shortened text and not from c.value, because 0.3333333
        // no longer equals the third it was made from.
        EXPECT_EQ(NumberText::parseFloat(c.asFloat), std::stof(c.asFloat)) << c.asFloat;
        EXPECT_EQ(NumberText::parseDouble(c.asDouble), std::stod(c.asDouble)) << c.asDouble;
    }
    EXPECT_EQ(NumberText::format(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(NumberText::format(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_TRUE(std::isnan(NumberText::parseFloat("NaN")));
    EXPECT_EQ(NumberText::parseDouble("Infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(NumberText::parseFloat(" +2.5e1 "), 25.0f);
}

TEST(NumberTextTest, TheCLocaleDoesNotChangeTheText) {
    // A locale with a decimal comma, where the machine has one; the text stays the same either way.
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string behind the returned pointer, so the name is
    // copied before the locale changes.
    const std::string saved = before ? before : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        std::setlocale(LC_NUMERIC, "C");
    }
    EXPECT_EQ(NumberText::format(0.5f), "0.5");
    EXPECT_EQ(NumberText::parseFloat("0.5"), 0.5f);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberTextTest, WholeNumbersBooleansAndDecimals) {
    EXPECT_EQ(NumberText::format(-42), "-42");
    // This is 2^53 + 1, which a double can't hold. A detour through double would give
    // 9007199254740992.
    EXPECT_EQ(NumberText::format(std::int64_t{9007199254740993}), "9007199254740993");
    EXPECT_EQ(NumberText::parseInt(" 17 "), 17);
    EXPECT_EQ(NumberText::parseLong("-9007199254740993"), -9007199254740993);
    EXPECT_EQ(NumberText::format(true), "True");
    EXPECT_EQ(NumberText::format(false), "False");
    EXPECT_TRUE(NumberText::parseBool("true"));
    EXPECT_FALSE(NumberText::parseBool("FALSE"));
    EXPECT_EQ(NumberText::formatDecimal(12.5L), "12.5");
    EXPECT_EQ(NumberText::formatDecimal(1e20L), "100000000000000000000");
    EXPECT_EQ(NumberText::parseDecimal("0.25"), 0.25L);
}

TEST(NumberTextTest, TextThatIsNotTheNumberIsAFormatError) {
    // 2147483648 is one more than the largest 32-bit int, so overflow counts as a format error
    // too.
    const char* notInts[] = {"abc", "", " ", "1.5", "1e3", "2147483648", "+-1", "1 2", "0x10"};
    for (const char* text : notInts) {
        EXPECT_THROW(NumberText::parseInt(text), Platform::FormatException) << '"' << text << '"';
    }
    // 1e39 is well formed but above the largest float, about 3.4e38.
    const char* notFloats[] = {"abc", "", "1,5", "1e39", "inf", "--1", "+-1", "1.2.3", "0x1p3", "1 e2"};
    for (const char* text : notFloats) {
        EXPECT_THROW(NumberText::parseFloat(text), Platform::FormatException)
            << '"' << text << "\" read as " << NumberText::parseFloat(text);
    }
    EXPECT_THROW(NumberText::parseBool("yes"), Platform::FormatException);
    EXPECT_THROW(NumberText::parseDecimal("1E+5"), Platform::FormatException);
    try {
        NumberText::parseInt("abc");
    } catch (const Platform::FormatException& error) {
        EXPECT_STREQ(error.what(), "NumberText: \"abc\" is not a whole number.");
    }
}

} // namespace

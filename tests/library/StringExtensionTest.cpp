/*
 * Checks that numbered placeholders are filled from the arguments, and that a missing argument or
 * an unclosed brace raises a FormatException.
 */
#include "library/StringExtension.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <string>

using Varnel::StringExtension;

TEST(StringExtensionTest, FormatsByPosition) {
    EXPECT_EQ(StringExtension::format("{0} of {1}", 3, "ten"), "3 of ten");
    // Arguments may be used in any order and more than once. In the next case doubled braces stand
    // for literal ones.
    EXPECT_EQ(StringExtension::format("{1}{0}{1}", 'a', std::string("b")), "bab");
    EXPECT_EQ(StringExtension::format("{{0}} is {0}", 1), "{0} is 1");
    EXPECT_EQ(StringExtension::format("no placeholders"), "no placeholders");
}

TEST(StringExtensionTest, BrokenPatternsAreFormatErrors) {
    EXPECT_THROW(StringExtension::format("{1}", 0), Platform::FormatException);
    EXPECT_THROW(StringExtension::format("{0", 0), Platform::FormatException);
    try {
        StringExtension::format("{2}", 0);
        FAIL();
    } catch (const Platform::FormatException& error) {
        EXPECT_EQ(std::string(error.what()).rfind("StringExtension: ", 0), 0u) << error.what();
    }
}

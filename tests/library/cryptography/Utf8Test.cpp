#include "library/cryptography/Utf8.h"

#include <gtest/gtest.h>

using Varnel::Cryptography::Utf8;

TEST(Utf8Test, ConvertsToUtf16AndBackIncludingSupplementaryCharacters) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::u16string units = Utf8::toUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf8::fromUtf16(units), text);
    EXPECT_EQ(Utf8::toWellFormed(text), text);
}

TEST(Utf8Test, EachIllFormedPartReadsAsOneReplacementCharacter) {
    const std::u16string r(1, 0xFFFD);
    const std::pair<const char*, std::u16string> cases[] = {
        {"\x80", r},                         // a stray continuation byte
        {"a\xC3", u"a" + r},                 // cut after the lead byte
        {"\xE2\x82", r},                     // cut three-byte sequence
        {"\xF0\x9F\x98z", r + u"z"},         // cut four-byte sequence
        {"\xC0\xAF", r + r},                 // overlong lead byte and a stray continuation
        {"\xE0\x80\x80", r + r + r},         // overlong three-byte form
        {"\xF4\x90\x80\x80", r + r + r + r}, // above U+10FFFF
        {"\xED\xA0\x80", r + r + r},         // an encoded surrogate, not UTF-8
        {"\xFF", r},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Utf8::toUtf16(text), expected) << text;
        EXPECT_EQ(Utf8::toWellFormed(text), Utf8::fromUtf16(expected)) << text;
    }
}

TEST(Utf8Test, LoneSurrogatesSurviveWhenAskedFor) {
    const std::u16string units = {u'x', 0xD800, u'y', 0xDFFF};
    const std::string text = Utf8::fromUtf16(units);
    EXPECT_EQ(text, "x\xED\xA0\x80y\xED\xBF\xBF");
    EXPECT_EQ(Utf8::toUtf16(text, true), units);
    // A high surrogate then a low one written separately still read as the pair.
    EXPECT_EQ(Utf8::toUtf16("\xED\xA0\xBD\xED\xB8\x80", true), (std::u16string{0xD83D, 0xDE00}));
}

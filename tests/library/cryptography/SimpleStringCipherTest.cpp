#include "library/cryptography/SimpleStringCipher.h"
#include "library/cryptography/Utf8.h"

#include <gtest/gtest.h>

using Varnel::Cryptography::SimpleStringCipher;
using Varnel::Cryptography::Utf8;

TEST(SimpleStringCipherTest, AddsTheKeyStreamAndInverts) {
    // SHA-512 of "abc" starts with "dd", so both units get k = 'd' (100): ~(65 + 100), ~(66 + 100).
    const SimpleStringCipher cipher("abc");
    EXPECT_EQ(cipher.encrypt("AB"), Utf8::fromUtf16(u"\uFF5A\uFF59"));
    EXPECT_EQ(cipher.decrypt(Utf8::fromUtf16(u"\uFF5A\uFF59")), "AB");
    EXPECT_EQ(cipher.encrypt(""), "");
    EXPECT_TRUE(cipher.isEncryptEquality());
}

TEST(SimpleStringCipherTest, TheKeyStreamStartsAgainAfterIts128Characters) {
    const SimpleStringCipher cipher("abc");
    const std::u16string units = Utf8::toUtf16(cipher.encrypt(std::string(130, 'A')), true);
    ASSERT_EQ(units.size(), 130u);
    EXPECT_EQ(units[128], units[0]);
    EXPECT_EQ(units[129], units[1]);
}

TEST(SimpleStringCipherTest, SameTextSameResultOfTheSameLengthAndEveryCharacterComesBack) {
    // Every code point of the first plane but the surrogates, then some from the others.
    std::u16string all;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) {
            all += static_cast<char16_t>(c);
        }
    }
    all += u"\U0001F600\U00010000\U0010FFFF";
    const std::string text = Utf8::fromUtf16(all);

    const SimpleStringCipher cipher("pass phrase");
    const std::string encrypted = cipher.encrypt(text);
    EXPECT_EQ(SimpleStringCipher("pass phrase").encrypt(text), encrypted);
    EXPECT_NE(SimpleStringCipher("other").encrypt(text), encrypted);
    EXPECT_EQ(Utf8::toUtf16(encrypted, true).size(), all.size());
    EXPECT_EQ(cipher.decrypt(encrypted), text);
}

TEST(SimpleStringCipherTest, UnitsThatBecomeLoneSurrogatesAreKeptAsTheirOwnSequences) {
    // With k = 100, U+279B encrypts to ~0x27FF = U+D800, a lone high surrogate.
    const SimpleStringCipher cipher("abc");
    const std::string encrypted = cipher.encrypt("\xE2\x9E\x9B");
    EXPECT_EQ(encrypted, "\xED\xA0\x80");
    EXPECT_EQ(cipher.decrypt(encrypted), "\xE2\x9E\x9B");
    // Encrypting encrypted text again round-trips as well.
    EXPECT_EQ(cipher.decrypt(cipher.encrypt(encrypted)), encrypted);
}

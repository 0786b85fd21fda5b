/*
 * Checks Base64 encoding and decoding against known examples, long random data and malformed text.
 * Round trips cover lengths around the three-byte groups and beyond the size of one internal
 * piece. Decoding skips some white space but answers other irregular text with a FormatException.
 */
#include "CryptographyTestSupport.h"

#include "library/cryptography/Base64.h"
#include "platform/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using namespace CryptographyTest;
using Varnel::Cryptography::Base64;

TEST(Base64Test, EncodesAndDecodesThePublishedExamples) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::encode(bytesOf(plain)), encoded);
        EXPECT_EQ(Base64::decode(encoded), bytesOf(plain));
    }
    // The 24 bits split into 62, 63, 62 and 63, the two values written as plus and slash.
    EXPECT_EQ(Base64::encode(Bytes{0xFB, 0xFF, 0xBF}), "+/+/");
}

TEST(Base64Test, RoundTripsAnyBytesAcrossThePieceBoundaries) {
    std::mt19937 generator(3);
    std::uniform_int_distribution<int> byte(0, 255);
    // Past the 3 MiB pieces the library is fed in.
    for (std::size_t length : {1u, 2u, 3u, 255u, 3u * 1024 * 1024 + 1, 7u * 1024 * 1024 + 2}) {
        Bytes bytes(length);
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(byte(generator));
        }
        const std::string text = Base64::encode(bytes);
        // Each started group of three bytes takes four characters, so 255 bytes give 340.
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        ASSERT_EQ(Base64::decode(text), bytes) << length;
    }
}

TEST(Base64Test, SkipsWhiteSpaceWhereverItIs) {
    EXPECT_EQ(Base64::decode(" Zm9v\r\nYmFy\n"), bytesOf("foobar"));
    // White space is skipped even between the padding characters.
    EXPECT_EQ(Base64::decode("Zg\t= ="), bytesOf("f"));
    EXPECT_TRUE(Base64::decode(" \n").empty());
}

TEST(Base64Test, RefusesAnythingButWellFormedBase64WithAFormatError) {
    const char* bad[] = {
        "Zm9",          // length
        "Zm9vY",        // length
        "Zm9v!mFy",     // outside the alphabet
        "Zm9v-_Fy",     // the URL-safe alphabet is another format
        "Zg=a",         // padding in the middle
        "Zg==Zg==",     // padding before the end
        "Z===",         // three padding characters
        "====",         // padding alone
        "Zm9v\xC3\xA9", // a non-ASCII character
        "Zm\v9v",       // a vertical tab is not among the skipped spaces
    };
    for (const char* text : bad) {
        EXPECT_THROW(Base64::decode(text), Platform::FormatException) << '"' << text << '"';
    }
    // The explicit length keeps the zero character inside the text. Read as a C string it would
    // end after "Zm9v" and decode without an error.
    EXPECT_THROW(Base64::decode(std::string("Zm9v\0mFy", 8)), Platform::FormatException);
    EXPECT_THAT([] { Base64::decode("Zm9"); }, testing::ThrowsMessage<Platform::FormatException>(testing::StrEq(
                                                   "Base64: the length of the text is not a multiple of 4.")));
}

/*
 * Checks hashing from three sides: digests against fixed values, the parsing of hash type and
 * encoding names, and the bytes each encoding produces. The digest tests send the same input
 * through the byte and text overloads, so the text forms have to encode and parse their way to the
 * same result as the raw bytes. The encoding tests then look at that first step alone, including
 * what happens to characters an encoding can't hold.
 */
#include "CryptographyTestSupport.h"

#include "library/cryptography/HashTools.h"
#include "library/cryptography/HashType.h"
#include "library/cryptography/TextEncoding.h"
#include "platform/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>

using namespace CryptographyTest;
using Varnel::Cryptography::HashTools;
using Varnel::Cryptography::HashType;
using Varnel::Cryptography::HashTypeExtension;
using Varnel::Cryptography::TextEncoding;
using Varnel::Cryptography::TextEncodingExtension;

namespace {

// hex is in lower case, the default form of computeHashHexString, so it can be compared as text
// without conversion.
struct Digest {
    HashType type;
    const char* input;
    const char* hex;
};

// The published digests of "abc" and of the empty text.
const Digest DIGESTS[] = {
    {HashType::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {HashType::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
    {HashType::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {HashType::SHA1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    {HashType::SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {HashType::SHA256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {HashType::SHA512, "abc",
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e"
     "2a9ac94fa54ca49f"},
    {HashType::SHA512, "",
     "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81"
     "a538327af927da3e"},
};

// The cast to unsigned char matters: toupper is undefined for negative values other than EOF,
// which a signed char can hold.
std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

// The inputs are plain ASCII or empty, so their UTF-8 bytes equal the bytes of the literal, and
// one expected digest serves the byte and the text overloads.
TEST(HashToolsTest, DigestsMatchThePublishedValuesInEveryForm) {
    for (const Digest& digest : DIGESTS) {
        const std::string name = HashTypeExtension::getName(digest.type);
        SCOPED_TRACE(name + " of \"" + digest.input + "\"");
        const Bytes input = bytesOf(digest.input);
        EXPECT_EQ(HashTools::computeHashBytes(input, digest.type), fromHex(digest.hex));
        EXPECT_EQ(HashTools::computeHashHexString(input, digest.type), digest.hex);
        EXPECT_EQ(HashTools::computeHashHexString(input, digest.type, true), upper(digest.hex));
        EXPECT_EQ(HashTools::computeHashHexString(digest.input, TextEncoding::UTF8, digest.type), digest.hex);
        // name comes from getName, so this also requires that the type parser accepts what getName
        // writes.
        EXPECT_EQ(HashTools::computeHashHexString(digest.input, "utf-8", name), digest.hex);
        EXPECT_EQ(HashTools::computeHashBytes(digest.input, "UTF8", digest.type), fromHex(digest.hex));
    }
    // Two digits per byte: 32 bytes of SHA-256 give 64 characters, 16 bytes of MD5 give 32.
    EXPECT_EQ(HashTools::computeHashHexString(bytesOf("abc"), HashType::SHA256).size(), 64u);
    EXPECT_EQ(HashTools::computeHashHexString(bytesOf("abc"), HashType::MD5).size(), 32u);
}

TEST(HashToolsTest, TextIsHashedInTheNamedEncoding) {
    // "abc" in UTF-16LE, as bytes.
    const Bytes utf16 = {0x61, 0x00, 0x62, 0x00, 0x63, 0x00};
    // Equality holds only if the text became exactly these six bytes; a byte order mark in front
    // or the big-endian order would change the whole digest. "Unicode" therefore has to mean
    // little-endian UTF-16.
    EXPECT_EQ(HashTools::computeHashHexString("abc", "Unicode", "SHA-256"),
              HashTools::computeHashHexString(utf16, HashType::SHA256));
    EXPECT_EQ(HashTools::computeHashHexString("abc", "utf-16le", HashType::SHA1, true),
              HashTools::computeHashHexString(utf16, HashType::SHA1, true));
}

// The exact messages are part of the check: a declared type is reported by its name, a number
// outside the enumeration by its digits.
TEST(HashToolsTest, NoneAndValuesOutsideTheEnumerationAreRefused) {
    EXPECT_THAT(
        [] { HashTools::computeHashBytes(bytesOf("abc"), HashType::NONE); },
        testing::ThrowsMessage<Platform::ArgumentException>(testing::StrEq("HashTools: Invalid hash type: NONE")));
    EXPECT_THAT([] { HashTools::computeHashHexString(bytesOf("abc"), static_cast<HashType>(9)); },
                testing::ThrowsMessage<Platform::ArgumentException>(testing::StrEq("HashTools: Invalid hash type: 9")));
    // An empty type name reads as NONE, and so is refused the same way.
    EXPECT_THAT(
        [] { HashTools::computeHashHexString("abc", "utf-8", ""); },
        testing::ThrowsMessage<Platform::ArgumentException>(testing::StrEq("HashTools: Invalid hash type: NONE")));
}

TEST(HashTypeExtensionTest, ParseDropsDashesAndSpacesAndIgnoresCase) {
    const std::pair<const char*, HashType> cases[] = {
        {"", HashType::NONE},          {"none", HashType::NONE},      {"MD5", HashType::MD5},
        {"md-5", HashType::MD5},       {"sha-1", HashType::SHA1},     {"SHA1", HashType::SHA1},
        {"SHA-256", HashType::SHA256}, {"sha 512", HashType::SHA512}, {" S-h-A 2 5 6 ", HashType::SHA256},
    };
    for (const auto& [name, type] : cases) {
        EXPECT_EQ(HashTypeExtension::parse(name), type) << '"' << name << '"';
    }
    // An underscore is not dropped here, and text left over after the digits is refused. "-" is
    // refused although nothing remains once the dash is gone; only a name that was empty from the
    // start reads as NONE. The number of an enumerator is no name either.
    for (const char* name : {"sha-3", "SHA_256", "sha256x", "-", "1"}) {
        EXPECT_THROW(HashTypeExtension::parse(name), Platform::ArgumentException) << '"' << name << '"';
    }
    EXPECT_EQ(HashTypeExtension::getName(HashType::SHA512), "SHA512");
    EXPECT_EQ(HashTypeExtension::getName(HashType::NONE), "NONE");
}

TEST(TextEncodingTest, EncodesInEveryKnownEncodingWithoutByteOrderMark) {
    // é (2 bytes in UTF-8), € (3) and 😀 (4, a surrogate pair in UTF-16).
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    // The last character, U+1F600, shows the surrogate arithmetic: less 0x10000 it is 0xF600,
    // whose upper ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00, so
    // little-endian 3dd800de. ASCII writes one 3f for each character it can't hold, not for each
    // UTF-8 byte, hence three of them.
    const std::pair<const char*, const char*> cases[] = {
        {"UTF-8", "61c3a9e282acf09f9880"},
        {"ascii", "613f3f3f"},
        {"US-ASCII", "613f3f3f"},
        {"utf-16", "6100e900ac203dd800de"},
        {"unicode", "6100e900ac203dd800de"},
        {"UTF-16LE", "6100e900ac203dd800de"},
        {"utf-16be", "006100e920acd83dde00"},
        {"BigEndianUnicode", "006100e920acd83dde00"},
        {"UTF-32", "61000000e9000000ac20000000f60100"},
        {"utf-32le", "61000000e9000000ac20000000f60100"},
        {"UTF-32BE", "00000061000000e9000020ac0001f600"},
    };
    for (const auto& [name, hex] : cases) {
        EXPECT_EQ(TextEncodingExtension::encode(text, TextEncodingExtension::parse(name)), fromHex(hex)) << name;
    }
    EXPECT_EQ(TextEncodingExtension::parse("uTf8"), TextEncoding::UTF8);
    EXPECT_EQ(TextEncodingExtension::parse("utf_16_be"), TextEncoding::UTF16BE);
    // Encoding names accept underscores, as in utf_16_be above, but not spaces, the reverse of the
    // hash type names. An empty name has no default meaning here and is refused.
    for (const char* name : {"", "-", "latin-9", "utf-7", "utf-16-x", "utf 8"}) {
        EXPECT_THROW(TextEncodingExtension::parse(name), Platform::ArgumentException) << '"' << name << '"';
    }
    // The parser's error reaches callers of the hash functions that take an encoding name.
    EXPECT_THROW(HashTools::computeHashBytes("abc", "klingon", HashType::MD5), Platform::ArgumentException);
}

TEST(TextEncodingTest, IllFormedTextIsHashedAsReplacementCharactersOutsideUtf8) {
    // A stray continuation byte: kept as it is in UTF-8, U+FFFD in UTF-16.
    EXPECT_EQ(TextEncodingExtension::encode("a\x80", TextEncoding::UTF8), fromHex("6180"));
    // U+FFFD in little-endian order is fd ff; one stray byte gives one replacement character.
    EXPECT_EQ(TextEncodingExtension::encode("a\x80", TextEncoding::UTF16LE), fromHex("6100fdff"));
    EXPECT_EQ(TextEncodingExtension::encode("a\x80", TextEncoding::ASCII), fromHex("613f"));
}

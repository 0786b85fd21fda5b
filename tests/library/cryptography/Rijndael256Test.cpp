/*
 * Checks the 256-bit-block cipher in layers: single blocks against known answers, then blocks and
 * CBC messages against libmcrypt for random input, then the refusal of bad padding and sizes. The
 * known answers are run through libmcrypt as well, since the random comparisons lean on it.
 * libmcrypt works without padding, so the tests add padding by hand where they compare and leave
 * it out where they need a malformed message. Generators have fixed seeds, which makes a failure
 * repeatable.
 */
#include "CryptographyTestSupport.h"

#include "library/cryptography/Rijndael256.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <random>

using namespace CryptographyTest;
using Varnel::Cryptography::Rijndael256;

namespace {

constexpr std::size_t BLOCK = Rijndael256::BLOCK_SIZE;

// The fixed-size span is built from a bare pointer, so plain must hold at least BLOCK bytes; a
// shorter one would be read past its end. The same goes for decryptBlock.
Bytes encryptBlock(const Rijndael256& cipher, const Bytes& plain) {
    Bytes out(BLOCK);
    cipher.encryptBlock(std::span<const std::uint8_t, BLOCK>(plain.data(), BLOCK), std::span<std::uint8_t, BLOCK>(out));
    return out;
}

Bytes decryptBlock(const Rijndael256& cipher, const Bytes& encrypted) {
    Bytes out(BLOCK);
    cipher.decryptBlock(std::span<const std::uint8_t, BLOCK>(encrypted.data(), BLOCK),
                        std::span<std::uint8_t, BLOCK>(out));
    return out;
}

Bytes randomBytes(std::mt19937& generator, std::size_t count) {
    // The standard doesn't allow 8-bit types for this distribution, so it draws an int from 0 to
    // 255 and narrows it.
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(count);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(generator));
    }
    return bytes;
}

// The byte fields are hexadecimal, 64 digits for 32 bytes; source only labels the trace of a
// failure.
struct KnownAnswer {
    const char* source;
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published known answers for a 256-bit block under a 256-bit key.
const KnownAnswer KNOWN_ANSWERS[] = {
    // The example vectors for every block and key length (hex digits of e as key, of pi as plain text).
    {"e and pi example", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    // Variable-key test, first key bit set, zero plain text.
    {"variable key, bit 0", "8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
};

} // namespace

TEST(Rijndael256Test, MatchesThePublishedKnownAnswersBothWays) {
    for (const KnownAnswer& answer : KNOWN_ANSWERS) {
        SCOPED_TRACE(answer.source);
        const Rijndael256 cipher(fromHex(answer.key));
        EXPECT_EQ(encryptBlock(cipher, fromHex(answer.plain)), fromHex(answer.cipher));
        // Decrypts the expected cipher text instead of the output above, so an error that
        // encryption and decryption share can't cancel itself out.
        EXPECT_EQ(decryptBlock(cipher, fromHex(answer.cipher)), fromHex(answer.plain));
        // The independent implementation agrees on the vector too, so the comparisons below mean something.
        EXPECT_EQ(McryptRijndael256::encrypt("ecb", fromHex(answer.key), {}, fromHex(answer.plain)),
                  fromHex(answer.cipher));
    }
}

TEST(Rijndael256Test, BlocksMatchTheIndependentImplementationForRandomKeys) {
    std::mt19937 generator(20260101);
    for (int trial = 0; trial < 200; ++trial) {
        const Bytes key = randomBytes(generator, 32);
        const Bytes plain = randomBytes(generator, BLOCK);
        const Rijndael256 cipher(key);
        const Bytes expected = McryptRijndael256::encrypt("ecb", key, {}, plain);
        // ASSERT stops at the first mismatch, and the trial number in the message tells which draw
        // of the seeded generator led to it.
        ASSERT_EQ(encryptBlock(cipher, plain), expected) << "trial " << trial;
        ASSERT_EQ(decryptBlock(cipher, expected), plain) << "trial " << trial;
    }
}

TEST(Rijndael256Test, CbcMatchesTheIndependentImplementationAndPadsLikePkcs7) {
    std::mt19937 generator(7);
    // The lengths lie on and around block borders, where padding changes: none, one byte, one
    // short of a block, a full block and one more, then longer messages.
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 64u, 100u, 1024u}) {
        SCOPED_TRACE(length);
        const Bytes key = randomBytes(generator, 32);
        const Bytes iv = randomBytes(generator, BLOCK);
        const Bytes plain = randomBytes(generator, length);
        // From 1 to 32 and never 0. Length 33 gives 32 - 1 = 31, so 64 bytes in all; length 32
        // gives a whole extra block of 32 and also ends at 64.
        const std::size_t padding = BLOCK - length % BLOCK;
        Bytes padded = plain;
        padded.resize(length + padding, static_cast<std::uint8_t>(padding));

        const Rijndael256 cipher(key);
        const Bytes encrypted = cipher.encryptCbc(iv, plain);
        EXPECT_EQ(encrypted, McryptRijndael256::encrypt("cbc", key, iv, padded));
        EXPECT_EQ(cipher.decryptCbc(iv, encrypted), plain);
        // The other way round: libmcrypt leaves the padding in place, so this shows the padding
        // bytes our cipher really wrote.
        EXPECT_EQ(McryptRijndael256::decrypt("cbc", key, iv, encrypted), padded);
    }
}

TEST(Rijndael256Test, RefusesBadPaddingAndLengthsWithACryptographicError) {
    std::mt19937 generator(11);
    const Bytes key = randomBytes(generator, 32);
    const Bytes iv = randomBytes(generator, BLOCK);
    const Rijndael256 cipher(key);

    // Plain blocks whose last bytes are no PKCS #7 padding, encrypted without padding.
    Bytes zeroEnd = randomBytes(generator, BLOCK);
    // A padding length is 1 to 32, so 0 is below the range, and the 33 below is just above it.
    zeroEnd.back() = 0;
    Bytes tooLong = randomBytes(generator, BLOCK);
    tooLong.back() = 33;
    Bytes mixed = randomBytes(generator, BLOCK);
    // The last byte claims three bytes of padding, but the third from the end is 4. Looking at the
    // last byte alone would accept this block, so all the claimed bytes have to be compared.
    mixed.back() = 3;
    mixed[BLOCK - 2] = 3;
    mixed[BLOCK - 3] = 4;
    for (const Bytes& plain : {zeroEnd, tooLong, mixed}) {
        // encryptCbc would append valid padding of its own, so the malformed block has to come
        // from libmcrypt.
        const Bytes encrypted = McryptRijndael256::encrypt("cbc", key, iv, plain);
        EXPECT_THROW(cipher.decryptCbc(iv, encrypted), Platform::CryptographicException);
    }
    // A full block of padding is fine.
    EXPECT_TRUE(cipher.decryptCbc(iv, McryptRijndael256::encrypt("cbc", key, iv, Bytes(BLOCK, 32))).empty());

    // Even an empty text encrypts to one block of padding, so length 0 is refused along with the
    // lengths that are no multiple of 32.
    for (std::size_t length : {0u, 1u, 31u, 33u, 63u}) {
        EXPECT_THROW(cipher.decryptCbc(iv, randomBytes(generator, length)), Platform::CryptographicException) << length;
    }
}

TEST(Rijndael256Test, RefusesKeysAndIvsOfOtherSizes) {
    EXPECT_THROW(Rijndael256(Bytes(16)), Platform::ArgumentException);
    EXPECT_THROW(Rijndael256(Bytes(33)), Platform::ArgumentException);
    const Rijndael256 cipher(Bytes(32));
    // The data is acceptable in both calls, five bytes to encrypt and one whole block to decrypt,
    // which leaves the 16-byte IV as the reason for the refusal.
    EXPECT_THROW(cipher.encryptCbc(Bytes(16), Bytes(5)), Platform::ArgumentException);
    EXPECT_THROW(cipher.decryptCbc(Bytes(16), Bytes(32)), Platform::ArgumentException);
}

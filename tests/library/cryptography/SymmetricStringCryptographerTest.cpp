/*
 * Runs the AES, DES and triple DES cryptographers through the same tests, driven by a table that
 * names each algorithm's sizes and builds its cryptographer. The expected output comes from a
 * separate path: key and IV are derived here from the password, and libcrypto is called directly
 * with them. The providers underneath are held against published vectors, with key and IV given.
 * The last tests cover undecryptable input and, in a process of its own, a missing provider for
 * DES.
 */
#include "CryptographyTestSupport.h"

#include "library/cryptography/AESStringCryptographer.h"
#include "library/cryptography/Base64.h"
#include "library/cryptography/DESStringCryptographer.h"
#include "library/cryptography/HashTools.h"
#include "library/cryptography/TDESStringCryptographer.h"
#include "platform/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

using namespace CryptographyTest;
using namespace Varnel::Cryptography;

namespace {

// Raw libcrypto CBC under the given key and IV, with or without PKCS #7 padding.
Bytes rawEncrypt(const char* algorithm, const Bytes& key, const Bytes& iv, const Bytes& plain, bool pad = true) {
    // The fetch gives null when no loaded provider offers the algorithm; the null check below
    // turns that into the exception.
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, algorithm, nullptr);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // Padding adds at most one block, 16 bytes for AES and 8 for the others, so 32 spare bytes are
    // enough.
    Bytes out(plain.size() + 32);
    int length = 0;
    int last = 0;
    // The chain stops at the first step that fails, and its order is the one libcrypto needs:
    // init, padding mode, data, final block. Both frees follow on success and failure alike,
    // before anything is thrown.
    const bool ok =
        cipher != nullptr && EVP_EncryptInit_ex2(context, cipher, key.data(), iv.data(), nullptr) == 1 &&
        EVP_CIPHER_CTX_set_padding(context, pad ? 1 : 0) == 1 &&
        EVP_EncryptUpdate(context, out.data(), &length, plain.data(), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context, out.data() + length, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    EVP_CIPHER_free(cipher);
    if (!ok) {
        throw std::runtime_error(std::string("raw encryption failed: ") + algorithm);
    }
    // Update holds back an unfinished block and Final writes it padded, so only the sum of both
    // counts is the length. "volume" under AES gives 0 + 16.
    out.resize(static_cast<std::size_t>(length + last));
    return out;
}

// evpName is libcrypto's name for the raw path, name only labels failures. In CBC the IV is one
// block long, so ivSize also serves as the block size.
struct Algorithm {
    const char* name;
    const char* evpName;
    std::size_t keySize;
    std::size_t ivSize;
    std::function<std::unique_ptr<IStringCryptographer>(std::string_view)> make;
};

const Algorithm ALGORITHMS[] = {
    {"AES", "AES-256-CBC", 32, 16, [](std::string_view p) { return std::make_unique<AESStringCryptographer>(p); }},
    {"DES", "DES-CBC", 8, 8, [](std::string_view p) { return std::make_unique<DESStringCryptographer>(p); }},
    {"TDES", "DES-EDE3-CBC", 24, 8, [](std::string_view p) { return std::make_unique<TDESStringCryptographer>(p); }},
};

// key: the first bytes of H = SHA-512 of the password; iv: the first bytes of SHA-512 of H.
std::pair<Bytes, Bytes> derive(std::string_view password, const Algorithm& algorithm) {
    const Bytes hash = HashTools::computeHashBytes(bytesOf(password), HashType::SHA512);
    // Hashes the 64 raw bytes of the first digest, not their hexadecimal text. AES takes bytes 0
    // to 31 of the first digest as key and 0 to 15 of this one as IV; 64 bytes cover the sizes of
    // all three algorithms.
    const Bytes hashOfHash = HashTools::computeHashBytes(hash, HashType::SHA512);
    return {Bytes(hash.begin(), hash.begin() + static_cast<std::ptrdiff_t>(algorithm.keySize)),
            Bytes(hashOfHash.begin(), hashOfHash.begin() + static_cast<std::ptrdiff_t>(algorithm.ivSize))};
}

const std::string UNICODE_TEXT = "Grüße, \xE2\x82\xAC 5 \xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC";

} // namespace

TEST(SymmetricStringCryptographerTest, EncryptsUnderTheKeyAndIvDerivedFromThePassword) {
    for (const Algorithm& algorithm : ALGORITHMS) {
        SCOPED_TRACE(algorithm.name);
        const auto cryptographer = algorithm.make("correct horse");
        const auto [key, iv] = derive("correct horse", algorithm);
        // The empty text is included because it still encrypts to one block, made up of padding
        // alone.
        for (const std::string& plain : {std::string(), std::string("volume"), UNICODE_TEXT}) {
            const std::string encrypted = cryptographer->encrypt(plain);
            EXPECT_EQ(Base64::decode(encrypted), rawEncrypt(algorithm.evpName, key, iv, bytesOf(plain)));
            // Key and IV depend on the password alone, so repeating the call gives the same text.
            // That is what isEncryptEquality reports below, and what looking up encrypted keys
            // relies on.
            EXPECT_EQ(cryptographer->encrypt(plain), encrypted);
            EXPECT_EQ(cryptographer->decrypt(encrypted), plain);
        }
        EXPECT_TRUE(cryptographer->isEncryptEquality());
        // One letter in another case is enough to change the digest, and with it key and IV.
        EXPECT_NE(algorithm.make("Correct horse")->encrypt("volume"), cryptographer->encrypt("volume"));
    }
}

TEST(SymmetricStringCryptographerTest, ProvidersMatchThePublishedCbcVectors) {
    // AES-256 CBC, the first two blocks of the standard's example (the third is our padding).
    const Bytes aes =
        AESCipherProvider().encrypt(fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
                                    fromHex("000102030405060708090a0b0c0d0e0f"),
                                    fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"));
    // 32 bytes of input fill two blocks exactly, so PKCS #7 adds a whole third one: 32 + 16 = 48.
    // Only the first two are in the vector.
    ASSERT_EQ(aes.size(), 48u);
    EXPECT_EQ(Bytes(aes.begin(), aes.begin() + 32),
              fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"));

    // DES CBC, the classic "Now is the time for all " example.
    const Bytes des = DESCipherProvider().encrypt(fromHex("0123456789abcdef"), fromHex("1234567890abcdef"),
                                                  bytesOf("Now is the time for all "));
    // 24 bytes of text and a full 8-byte block of padding; the comparison leaves the padding block
    // out.
    ASSERT_EQ(des.size(), 32u);
    EXPECT_EQ(Bytes(des.begin(), des.begin() + 24), fromHex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"));

    // Triple DES, the standard's example; with a zero IV the first CBC block is the ECB block.
    const Bytes tdes = TDESCipherProvider().encrypt(fromHex("0123456789abcdef23456789abcdef01456789abcdef0123"),
                                                    Bytes(8), bytesOf("The qufck brown fox jump"));
    // From the second block on, CBC mixes in the cipher text before it and no longer matches the
    // ECB example, so only the first 8 bytes are compared.
    EXPECT_EQ(Bytes(tdes.begin(), tdes.begin() + 8), fromHex("a826fd8ce53b855f"));

    // These have to agree with the sizes in ALGORITHMS, which derive uses to cut key and IV.
    EXPECT_EQ(AESCipherProvider().defaultKeySize(), 32u);
    EXPECT_EQ(AESCipherProvider().defaultIvSize(), 16u);
    EXPECT_EQ(DESCipherProvider().defaultKeySize(), 8u);
    EXPECT_EQ(TDESCipherProvider().defaultKeySize(), 24u);
    EXPECT_EQ(TDESCipherProvider().defaultIvSize(), 8u);
}

TEST(SymmetricStringCryptographerTest, ALeadingByteOrderMarkIsSkippedOnDecrypting) {
    for (const Algorithm& algorithm : ALGORITHMS) {
        const auto cryptographer = algorithm.make("pw");
        // The three bytes of the mark are lost on the way, so a text that starts with one does not
        // come back byte for byte.
        EXPECT_EQ(cryptographer->decrypt(cryptographer->encrypt("\xEF\xBB\xBFvalue")), "value") << algorithm.name;
    }
}

TEST(SymmetricStringCryptographerTest, UndecryptableTextRaisesAPlatformError) {
    for (const Algorithm& algorithm : ALGORITHMS) {
        SCOPED_TRACE(algorithm.name);
        const auto cryptographer = algorithm.make("pw");
        const auto [key, iv] = derive("pw", algorithm);
        // 16 for AES, 8 for DES and triple DES.
        const std::size_t block = algorithm.ivSize;
        // One block of plain text ending in 0 and so with no valid padding, encrypted without padding.
        Bytes plain(block, 'x');
        plain.back() = 0;
        // Without padding libcrypto takes only whole blocks, which is why plain is exactly one
        // block long. Key and IV are the cryptographer's own, so the zero at the end comes out
        // intact and fails the padding check.
        const std::string badPadding = Base64::encode(rawEncrypt(algorithm.evpName, key, iv, plain, false));
        EXPECT_THAT(
            [&] { cryptographer->decrypt(badPadding); },
            testing::ThrowsMessage<Platform::CryptographicException>(testing::HasSubstr(": the padding is invalid")));
        // Empty text is valid Base64 for no bytes, but a real message has at least one block, so
        // it is an error and not an empty result.
        EXPECT_THROW(cryptographer->decrypt(""), Platform::CryptographicException);
        // 17 bytes for AES and 9 for the others: one whole block and a byte of the next.
        EXPECT_THROW(cryptographer->decrypt(Base64::encode(Bytes(block + 1))), Platform::CryptographicException);
        EXPECT_THROW(cryptographer->decrypt("not Base64!"), Platform::FormatException);
    }
}

// Single DES lives in libcrypto's legacy provider; without it, making the cipher says so in one line.
// Runs in a fresh process, since the providers are loaded once per process.
TEST(SymmetricStringCryptographerDeathTest, MissingLegacyProviderIsOneClearError) {
    // This style starts the test program again for the child instead of only forking, so providers
    // that earlier tests loaded are not inherited.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("OPENSSL_MODULES", "/nonexistent/ossl-modules", 1);
            try {
                // The error has to come from the constructor; nothing is encrypted here.
                DESStringCryptographer des("pw");
            } catch (const Platform::InvalidOperationException& error) {
                // EXPECT_EXIT matches its pattern against what the child writes to the error
                // stream, so the message has to be printed there. If nothing were thrown, the
                // stream would lack it and the test would fail despite exit code 0.
                std::cerr << error.what() << '\n';
            }
            // The other ciphers need only the default provider.
            std::exit(AESStringCryptographer("pw").decrypt(AESStringCryptographer("pw").encrypt("x")) == "x" ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "DESStringCryptographer: DES-CBC needs OpenSSL's legacy provider, which could not be loaded from "
        "/nonexistent/ossl-modules\\.");
}

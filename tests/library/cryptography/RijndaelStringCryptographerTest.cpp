/*
 * Checks a pass-phrase cipher whose Base64 output holds a 32-byte salt, a 32-byte IV and then the
 * CBC cipher text. The key is derived anew from pass phrase and salt for each message, so the
 * tests can cut a message apart, derive the key themselves and decrypt it with libmcrypt. In the
 * same way they assemble a malformed message by hand. The remaining checks cover empty texts,
 * empty pass phrases and impossible lengths.
 */
#include "CryptographyTestSupport.h"

#include "library/cryptography/Base64.h"
#include "library/cryptography/Rijndael256.h"
#include "library/cryptography/RijndaelStringCryptographer.h"
#include "platform/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

using namespace CryptographyTest;
using Varnel::Cryptography::Base64;
using Varnel::Cryptography::Rijndael256;
using Varnel::Cryptography::RijndaelStringCryptographer;

namespace {

// PBKDF2 with HMAC-SHA-1 and 1000 rounds, 32 bytes, as the format prescribes.
Bytes deriveKey(std::string_view passPhrase, const Bytes& salt) {
    // The salt is the one stored in the message. Rounds, hash and key length all have to agree
    // with the cryptographer's, since a change in one of them gives an unrelated key.
    Bytes key(32);
    PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                           static_cast<int>(salt.size()), 1000, static_cast<int>(key.size()), key.data());
    return key;
}

// Holds UTF-8 sequences of two, three and four bytes, 14 bytes in all.
const std::string UNICODE_TEXT = "n\xC3\xA4me \xE2\x82\xAC \xF0\x9F\x98\x80";

} // namespace

TEST(RijndaelStringCryptographerTest, EachEncryptionHasItsOwnSaltAndIvAndBothDecrypt) {
    const RijndaelStringCryptographer cryptographer("pass phrase");
    const std::string first = cryptographer.encrypt(UNICODE_TEXT);
    const std::string second = cryptographer.encrypt(UNICODE_TEXT);
    EXPECT_NE(first, second);
    EXPECT_EQ(cryptographer.decrypt(first), UNICODE_TEXT);
    EXPECT_EQ(cryptographer.decrypt(second), UNICODE_TEXT);
    EXPECT_FALSE(cryptographer.isEncryptEquality());

    // Both texts decrypt to the same plain text, so the parts are compared one by one to show that
    // salt and IV each differ, not just one of them.
    const Bytes a = Base64::decode(first);
    const Bytes b = Base64::decode(second);
    // Salt and IV take 64 bytes, and the text with its padding at least one block of 32.
    EXPECT_GE(a.size(), 96u);
    EXPECT_NE(Bytes(a.begin(), a.begin() + 32), Bytes(b.begin(), b.begin() + 32));           // salts
    EXPECT_NE(Bytes(a.begin() + 32, a.begin() + 64), Bytes(b.begin() + 32, b.begin() + 64)); // IVs
    // The empty text still gives salt, IV and one block of padding.
    EXPECT_EQ(Base64::decode(cryptographer.encrypt("")).size(), 96u);
    EXPECT_EQ(cryptographer.decrypt(cryptographer.encrypt("")), "");
}

TEST(RijndaelStringCryptographerTest, OutputIsSaltIvAndCbcCipherTextUnderThePbkdf2Key) {
    const RijndaelStringCryptographer cryptographer("pass phrase");
    const std::string plain(100, 'q');
    const Bytes message = Base64::decode(cryptographer.encrypt(plain));
    // 100 bytes are padded to the next multiple of 32, which is 128, after 64 bytes of salt and
    // IV.
    ASSERT_EQ(message.size(), 64u + 128u);
    const Bytes salt(message.begin(), message.begin() + 32);
    const Bytes iv(message.begin() + 32, message.begin() + 64);
    const Bytes cipher(message.begin() + 64, message.end());
    // Decrypted by the independent implementation: the plain text and 28 bytes of PKCS #7 padding.
    Bytes expected = bytesOf(plain);
    // resize appends the padding: 128 - 100 = 28 bytes, each of value 28.
    expected.resize(128, 28);
    EXPECT_EQ(McryptRijndael256::decrypt("cbc", deriveKey("pass phrase", salt), iv, cipher), expected);
}

TEST(RijndaelStringCryptographerTest, AnEmptyPassPhraseFailsOnlyOnUse) {
    const RijndaelStringCryptographer cryptographer("");
    EXPECT_THAT([&] { cryptographer.encrypt("x"); },
                testing::ThrowsMessage<Platform::InvalidOperationException>(testing::StrEq("No Passphrase provided")));
    // A well-formed message from another cryptographer, so that decrypt can't fail on length or
    // Base64 before the missing pass phrase matters.
    const std::string encrypted = RijndaelStringCryptographer("other").encrypt("x");
    EXPECT_THAT([&] { cryptographer.decrypt(encrypted); },
                testing::ThrowsMessage<Platform::InvalidOperationException>(testing::StrEq("No Passphrase provided")));
}

TEST(RijndaelStringCryptographerTest, UndecryptableTextRaisesAPlatformError) {
    const RijndaelStringCryptographer cryptographer("pass phrase");
    // Salt, IV and a block whose plain text ends in 0, which is no padding.
    const Bytes salt(32, 1);
    const Bytes iv(32, 2);
    Bytes badPadding = salt;
    badPadding.insert(badPadding.end(), iv.begin(), iv.end());
    // Encrypted under the key the cryptographer will derive from this salt, so decryption works
    // and yields 32 zero bytes; only the padding check can object.
    const Bytes block = McryptRijndael256::encrypt("cbc", deriveKey("pass phrase", salt), iv, Bytes(32, 0));
    badPadding.insert(badPadding.end(), block.begin(), block.end());
    EXPECT_THROW(cryptographer.decrypt(Base64::encode(badPadding)), Platform::CryptographicException);

    // A message needs 64 bytes plus one or more whole blocks. 64 has no cipher text at all, 95 is
    // a byte short of the smallest message, and 97 and 127 end inside a block.
    for (std::size_t length : {0u, 1u, 64u, 95u, 97u, 127u}) {
        EXPECT_THROW(cryptographer.decrypt(Base64::encode(Bytes(length, 7))), Platform::CryptographicException)
            << length;
    }
    // Fails while decoding Base64, before there are any bytes to decrypt, hence the other
    // exception type.
    EXPECT_THROW(cryptographer.decrypt("**"), Platform::FormatException);
}

/*
 * Encrypts text under a pass phrase into one self-contained Base64 message, and reads such
 * messages back. Encryption draws a salt and an IV, derives the key from the pass phrase and the
 * salt, runs Rijndael256 in CBC mode and puts salt and IV in front of the cipher text. Decryption
 * cuts the message at the same offsets and derives the same key from the stored salt. The pass
 * phrase is the only state; keys live for one call and are wiped at its end.
 */
#include "library/cryptography/RijndaelStringCryptographer.h"

#include "library/cryptography/Base64.h"
#include "library/cryptography/Rijndael256.h"
#include "library/cryptography/Utf8.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <algorithm>
#include <climits>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <vector>

namespace Varnel::Cryptography {

namespace {

constexpr std::string_view THROWER = "RijndaelStringCryptographer";

[[noreturn]] void refuse(std::string_view reason) {
    Tools::CommonTools::throwException<Platform::CryptographicException>(THROWER, reason);
}

// Wipes a secret buffer when the scope ends, also when an error leaves it.
template <class Buffer>
struct Wiped {
    Buffer& buffer;
    // Address and size are read at this moment, so the buffer must outlive the guard; declaring
    // the guard after its buffer ensures that.
    ~Wiped() { OPENSSL_cleanse(buffer.data(), buffer.size()); }
};
// Clang 14 does not deduce an aggregate's arguments by itself.
template <class Buffer>
Wiped(Buffer&) -> Wiped<Buffer>;

} // namespace

RijndaelStringCryptographer::RijndaelStringCryptographer(std::string_view passPhrase) : passPhrase(passPhrase) {}

RijndaelStringCryptographer::~RijndaelStringCryptographer() {
    OPENSSL_cleanse(passPhrase.data(), passPhrase.size());
}

std::string RijndaelStringCryptographer::encrypt(std::string_view plain) const {
    requirePassPhrase();
    const Bytes256 salt = Generate256BitsOfRandomEntropy();
    const Bytes256 iv = Generate256BitsOfRandomEntropy();
    Bytes256 key = deriveKey(salt);
    const Wiped wipeKey{key};
    // The cipher object is a temporary, so its round keys are wiped at the end of this statement.
    const std::vector<std::uint8_t> cipher =
        Rijndael256(key).encryptCbc(iv, std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    std::vector<std::uint8_t> message;
    // A 5-byte text pads to one block, giving 32 + 32 + 32 = 96 bytes before Base64.
    message.reserve(2 * BYTES + cipher.size());
    message.insert(message.end(), salt.begin(), salt.end());
    message.insert(message.end(), iv.begin(), iv.end());
    message.insert(message.end(), cipher.begin(), cipher.end());
    return Base64::encode(message);
}

std::string RijndaelStringCryptographer::decrypt(std::string_view encrypted) const {
    requirePassPhrase();
    const std::vector<std::uint8_t> message = Base64::decode(encrypted);
    // The minimum is 96 bytes, which keeps both copies below in bounds. A length such as 97 passes
    // here and is refused by decryptCbc.
    if (message.size() < 2 * BYTES + Rijndael256::BLOCK_SIZE) {
        refuse("the encrypted text is too short to hold a salt, an IV and a block.");
    }
    Bytes256 salt{};
    Bytes256 iv{};
    std::copy_n(message.begin(), BYTES, salt.begin());
    std::copy_n(message.begin() + BYTES, BYTES, iv.begin());
    Bytes256 key = deriveKey(salt);
    const Wiped wipeKey{key};
    std::vector<std::uint8_t> plain = Rijndael256(key).decryptCbc(iv, std::span(message).subspan(2 * BYTES));
    const Wiped wipePlain{plain};
    // Bytes that pass the padding check need not be valid UTF-8. The result is built before the
    // guards wipe plain and key.
    return Utf8::toWellFormed(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

RijndaelStringCryptographer::Bytes256 RijndaelStringCryptographer::Generate256BitsOfRandomEntropy() {
    Bytes256 bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // Empties the thread's libcrypto error queue, so a later call does not find this failure's
        // entries.
        ERR_clear_error();
        refuse("the secure random generator failed.");
    }
    return bytes;
}

RijndaelStringCryptographer::Bytes256 RijndaelStringCryptographer::deriveKey(const Bytes256& salt) const {
    // libcrypto takes the length as an int, and -1 would make it measure the text itself, so the
    // cast below must not overflow.
    if (passPhrase.size() > static_cast<std::size_t>(INT_MAX)) {
        Tools::CommonTools::throwException<Platform::ArgumentException>(THROWER, "the pass phrase is too long.");
    }
    Bytes256 key{};
    // The message records neither the iteration count nor the hash, so changing either makes text
    // already encrypted undecryptable.
    if (PKCS5_PBKDF2_HMAC(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                          static_cast<int>(salt.size()), DerivationIterations, EVP_sha1(), static_cast<int>(key.size()),
                          key.data()) != 1) {
        ERR_clear_error();
        refuse("the key could not be derived.");
    }
    return key;
}

// Both directions call this first, so a missing pass phrase is reported before malformed Base64.
void RijndaelStringCryptographer::requirePassPhrase() const {
    if (passPhrase.empty()) {
        throw Platform::InvalidOperationException("No Passphrase provided");
    }
}

} // namespace Varnel::Cryptography

#pragma once

#include "library/cryptography/IStringCryptographer.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Varnel::Cryptography {

// Rijndael with a 256-bit block and key, CBC and PKCS #7. Each message gets its own random salt and IV,
// and its key is derived from the pass phrase and that salt (PBKDF2, HMAC-SHA-1, 1000 rounds), so one
// text encrypts differently every time: good for values, useless for keys that must be looked up.
// The encrypted text is Base64 of salt (32 bytes), IV (32 bytes) and cipher text, in that order.
//
// An empty pass phrase is accepted on construction and refused by encrypt and decrypt ("No Passphrase
// provided", an invalid-operation error).
class RijndaelStringCryptographer final : public IStringCryptographer {
public:
    // Key size in bits; salt and IV have as many.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    explicit RijndaelStringCryptographer(std::string_view passPhrase);
    ~RijndaelStringCryptographer() override;
    RijndaelStringCryptographer(const RijndaelStringCryptographer&) = delete;
    RijndaelStringCryptographer& operator=(const RijndaelStringCryptographer&) = delete;

    std::string encrypt(std::string_view plain) const override;
    // Text shorter than salt, IV and one block, or not a whole number of blocks, or with bad padding, is a
    // CryptographicException; text that is not Base64 a FormatException.
    std::string decrypt(std::string_view encrypted) const override;
    bool isEncryptEquality() const override { return false; }

private:
    static constexpr std::size_t BYTES = Keysize / 8;
    using Bytes256 = std::array<std::uint8_t, BYTES>;

    // From the platform's cryptographic random generator (CryptographicException if it fails).
    static Bytes256 Generate256BitsOfRandomEntropy();
    Bytes256 deriveKey(const Bytes256& salt) const;
    void requirePassPhrase() const;

    std::string passPhrase;
};

} // namespace Varnel::Cryptography

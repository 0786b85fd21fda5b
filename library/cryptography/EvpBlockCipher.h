#pragma once

#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Varnel::Cryptography {

// A CBC block cipher of libcrypto with PKCS #7 padding: the common part of the block-cipher providers of
// SymmetricStringCryptographer. The first one made loads libcrypto's default and legacy providers, once
// for the process; making one whose algorithm neither offers is an invalid-operation error that names
// what is missing.
class EvpBlockCipher {
public:
    // The key and IV sizes the algorithm uses by default.
    std::size_t defaultKeySize() const;
    std::size_t defaultIvSize() const;

    // key and iv must have the default sizes (argument error otherwise).
    std::vector<std::uint8_t> encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plain) const;
    // Cipher text that is not a whole number of blocks or whose padding is wrong (a wrong key, a damaged
    // text) is a CryptographicException.
    std::vector<std::uint8_t> decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> cipher) const;

protected:
    // algorithm: libcrypto's name ("AES-256-CBC"); owner: who errors name; legacy: whether only the
    // legacy provider offers it.
    EvpBlockCipher(const char* algorithm, std::string owner, bool legacy);

private:
    std::vector<std::uint8_t> run(bool encrypting, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                  std::span<const std::uint8_t> input) const;

    const EVP_CIPHER* cipher_;
    std::string owner_;
};

} // namespace Varnel::Cryptography

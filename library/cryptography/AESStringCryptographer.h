#pragma once

#include "library/cryptography/EvpBlockCipher.h"
#include "library/cryptography/SymmetricStringCryptographer.h"

#include <string_view>

namespace Varnel::Cryptography {

// AES with a 256-bit key (32 bytes) and a 128-bit block and IV (16 bytes).
class AESCipherProvider : public EvpBlockCipher {
public:
    AESCipherProvider();
};

// AES-256-CBC under a key and IV derived from the password.
class AESStringCryptographer final : public SymmetricStringCryptographer<AESCipherProvider> {
public:
    explicit AESStringCryptographer(std::string_view password) : SymmetricStringCryptographer(password) {}
};

} // namespace Varnel::Cryptography

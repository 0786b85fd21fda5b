#pragma once

#include "library/cryptography/EvpBlockCipher.h"
#include "library/cryptography/SymmetricStringCryptographer.h"

#include <string_view>

namespace Varnel::Cryptography {

// Single DES: a 64-bit key (56 bits that count) and a 64-bit block and IV. Far too weak for new data; kept
// only because stored files depend on it. libcrypto keeps it in its legacy provider.
class DESCipherProvider : public EvpBlockCipher {
public:
    DESCipherProvider();
};

// DES-CBC under a key and IV derived from the password. Weak: use AESStringCryptographer for new data.
class DESStringCryptographer final : public SymmetricStringCryptographer<DESCipherProvider> {
public:
    explicit DESStringCryptographer(std::string_view password) : SymmetricStringCryptographer(password) {}
};

} // namespace Varnel::Cryptography

#pragma once

#include "library/cryptography/EvpBlockCipher.h"
#include "library/cryptography/SymmetricStringCryptographer.h"

#include <string_view>

namespace Varnel::Cryptography {

// Triple DES with three keys: a 192-bit key (24 bytes) and a 64-bit block and IV (8 bytes).
class TDESCipherProvider : public EvpBlockCipher {
public:
    TDESCipherProvider();
};

// Triple DES (EDE, CBC) under a key and IV derived from the password. Its 64-bit block makes it a poor
// choice for new data; kept for stored files.
class TDESStringCryptographer final : public SymmetricStringCryptographer<TDESCipherProvider> {
public:
    explicit TDESStringCryptographer(std::string_view password) : SymmetricStringCryptographer(password) {}
};

} // namespace Varnel::Cryptography

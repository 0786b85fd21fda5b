/*
 * Selects AES-256-CBC; the false flag keeps legacy provider advice out of errors.
 */
#include "library/cryptography/AESStringCryptographer.h"

namespace Varnel::Cryptography {

AESCipherProvider::AESCipherProvider() : EvpBlockCipher("AES-256-CBC", "AESStringCryptographer", false) {}

} // namespace Varnel::Cryptography

/*
 * Selects DES-CBC; the true flag lets errors name a missing legacy provider.
 */
#include "library/cryptography/DESStringCryptographer.h"

namespace Varnel::Cryptography {

DESCipherProvider::DESCipherProvider() : EvpBlockCipher("DES-CBC", "DESStringCryptographer", true) {}

} // namespace Varnel::Cryptography

/*
 * Passes the triple DES CBC cipher name to the shared block-cipher base.
 */
#include "library/cryptography/TDESStringCryptographer.h"

namespace Varnel::Cryptography {

TDESCipherProvider::TDESCipherProvider() : EvpBlockCipher("DES-EDE3-CBC", "TDESStringCryptographer", false) {}

} // namespace Varnel::Cryptography

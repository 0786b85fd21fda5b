/*
 * Hashes the pass phrase once into hex digits and runs those digits as a repeating key stream over
 * the UTF-16 units of a text. Both directions share one loop and differ only in the function
 * applied to each unit.
 */
#include "library/cryptography/SimpleStringCipher.h"

#include "library/cryptography/HashTools.h"
#include "library/cryptography/Utf8.h"

#include <cstdint>
#include <openssl/crypto.h>

namespace Varnel::Cryptography {

SimpleStringCipher::SimpleStringCipher(std::string_view passPhrase)
    : passPhraseHex(HashTools::computeHashHexString(
          std::span(reinterpret_cast<const std::uint8_t*>(passPhrase.data()), passPhrase.size()), HashType::SHA512)) {}

SimpleStringCipher::~SimpleStringCipher() {
    OPENSSL_cleanse(passPhraseHex.data(), passPhraseHex.size());
}

template <class Transform>
std::string SimpleStringCipher::transform(std::string_view text, Transform unitFor) const {
    // Encrypted text can hold lone surrogates; without true they would be read as U+FFFD and
    // decrypt to the wrong units.
    std::u16string units = Utf8::toUtf16(text, true);
    // The key stream starts again from its first character after its last.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto k = static_cast<std::uint16_t>(passPhraseHex[i % passPhraseHex.size()]);
        units[i] = static_cast<char16_t>(unitFor(units[i], k));
    }
    std::string result = Utf8::fromUtf16(units);
    OPENSSL_cleanse(units.data(), units.size() * sizeof(char16_t));
    return result;
}

std::string SimpleStringCipher::encrypt(std::string_view plain) const {
    // 'A' (0x41) with k '0' (0x30) sums to 0x71, whose complement in 16 bits is 0xFF8E.
    return transform(plain, [](std::uint16_t unit, std::uint16_t k) { return ~(unit + k) & 0xFFFF; });
}

std::string SimpleStringCipher::decrypt(std::string_view encrypted) const {
    // 0xFF8E inverts to 0x71, and minus 0x30 gives 0x41 again; the mask drops the high bits left
    // by int arithmetic.
    return transform(encrypted, [](std::uint16_t unit, std::uint16_t k) { return (~unit - k) & 0xFFFF; });
}

} // namespace Varnel::Cryptography

/*
 * Derives a key and an IV from a password by hashing twice, and holds the conversions on either
 * side of the provider's cipher call. Encryption takes the text's bytes in and Base64 out;
 * decryption takes Base64 in and gives well-formed UTF-8 out.
 */
#include "library/cryptography/SymmetricStringCryptographer.h"

#include "library/cryptography/Base64.h"
#include "library/cryptography/HashTools.h"
#include "library/cryptography/Utf8.h"

#include <algorithm>
#include <openssl/crypto.h>

namespace Varnel::Cryptography {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

SymmetricStringCryptographerBase::SymmetricStringCryptographerBase(std::string_view password, std::size_t keySize,
                                                                   std::size_t ivSize) {
    // With a key size of 24 and an IV size of 8, the key is the first 24 of the 64 bytes of the
    // first digest and the IV the first 8 of the second.
    std::vector<std::uint8_t> hash = HashTools::computeHashBytes(bytesOf(password), HashType::SHA512);
    std::vector<std::uint8_t> hashOfHash = HashTools::computeHashBytes(hash, HashType::SHA512);
    // The minimum keeps the range inside the digest: a size above 64 gives 64 bytes, not an error
    // here.
    key.assign(hash.begin(), hash.begin() + static_cast<std::ptrdiff_t>(std::min(keySize, hash.size())));
    iv.assign(hashOfHash.begin(),
              hashOfHash.begin() + static_cast<std::ptrdiff_t>(std::min(ivSize, hashOfHash.size())));
    OPENSSL_cleanse(hash.data(), hash.size());
    OPENSSL_cleanse(hashOfHash.data(), hashOfHash.size());
}

SymmetricStringCryptographerBase::~SymmetricStringCryptographerBase() {
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(iv.data(), iv.size());
}

std::span<const std::uint8_t> SymmetricStringCryptographerBase::plainBytes(std::string_view plain) {
    // The span points into the caller's text, which must outlive it.
    return bytesOf(plain);
}

std::string SymmetricStringCryptographerBase::encodeEncrypted(const std::vector<std::uint8_t>& cipher) {
    return Base64::encode(cipher);
}

std::vector<std::uint8_t> SymmetricStringCryptographerBase::decodeEncrypted(std::string_view encrypted) {
    return Base64::decode(encrypted);
}

std::string SymmetricStringCryptographerBase::decodePlain(std::vector<std::uint8_t>& plain) {
    std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (text.starts_with(BYTE_ORDER_MARK)) {
        text.remove_prefix(BYTE_ORDER_MARK.size());
    }
    std::string result = Utf8::toWellFormed(text);
    // The view above points into this buffer, so it may be wiped only once result holds its own
    // copy. The caller's vector keeps its size but is all zeros afterwards.
    OPENSSL_cleanse(plain.data(), plain.size());
    return result;
}

} // namespace Varnel::Cryptography

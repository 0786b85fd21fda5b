/*
 * Hashes bytes or text with libcrypto and returns the digest raw or as hexadecimal digits. The
 * text overloads resolve names, encode the text and end in the overload that takes bytes, the one
 * place where libcrypto is called. The hexadecimal overloads each call the raw overload with the
 * same arguments and format its result. No state is kept between calls, and errors leave as
 * platform exceptions.
 */
#include "library/cryptography/HashTools.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace Varnel::Cryptography {

namespace {

// The pointers returned belong to libcrypto and must not be freed. There is no return after the
// throw, so this relies on throwException not coming back.
const EVP_MD* digestOf(HashType type) {
    switch (type) {
    case HashType::MD5:
        return EVP_md5();
    case HashType::SHA1:
        return EVP_sha1();
    case HashType::SHA256:
        return EVP_sha256();
    case HashType::SHA512:
        return EVP_sha512();
    // NONE leaves the switch to share the throw with values outside the enumeration; for a value
    // of 9 getName gives the digits, so the message ends in "9".
    case HashType::NONE:
        break;
    }
    Tools::CommonTools::throwException<Platform::ArgumentException>(
        "HashTools", fmt::format("Invalid hash type: {0}", HashTypeExtension::getName(type)));
}

} // namespace

std::vector<std::uint8_t> HashTools::computeHashBytes(std::span<const std::uint8_t> bytes, HashType type) {
    const EVP_MD* digest = digestOf(type);
    // EVP_Digest is not told how large the buffer is, so it must have the digest's full size
    // beforehand, for example 32 bytes for SHA-256.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(EVP_MD_get_size(digest)));
    unsigned int length = 0;
    // Only 1 means success. Empty input is not refused: it gives the digest of zero bytes.
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, digest, nullptr) != 1) {
        Tools::CommonTools::throwException<Platform::InvalidOperationException>(
            "HashTools", fmt::format("the {0} digest failed.", HashTypeExtension::getName(type)));
    }
    out.resize(length);
    return out;
}

std::vector<std::uint8_t> HashTools::computeHashBytes(std::string_view text, TextEncoding encoding, HashType type) {
    // The digest covers the encoded bytes, so one text gives different results under encodings
    // that write it differently.
    return computeHashBytes(TextEncodingExtension::encode(text, encoding), type);
}

std::vector<std::uint8_t> HashTools::computeHashBytes(std::string_view text, std::string_view encoding, HashType type) {
    return computeHashBytes(text, TextEncodingExtension::parse(encoding), type);
}

std::vector<std::uint8_t> HashTools::computeHashBytes(std::string_view text, std::string_view encoding,
                                                      std::string_view typeName) {
    // An empty type name is not refused by parse, which returns NONE; the error then comes from
    // digestOf. If both names are wrong, C++ does not fix which of the two errors is raised, as
    // the order of the arguments is unspecified.
    return computeHashBytes(text, TextEncodingExtension::parse(encoding), HashTypeExtension::parse(typeName));
}

std::string HashTools::computeHashHexString(std::span<const std::uint8_t> bytes, HashType type, bool forceUpperCase) {
    return toHexString(computeHashBytes(bytes, type), forceUpperCase);
}

std::string HashTools::computeHashHexString(std::string_view text, TextEncoding encoding, HashType type,
                                            bool forceUpperCase) {
    return toHexString(computeHashBytes(text, encoding, type), forceUpperCase);
}

std::string HashTools::computeHashHexString(std::string_view text, std::string_view encoding, HashType type,
                                            bool forceUpperCase) {
    return toHexString(computeHashBytes(text, encoding, type), forceUpperCase);
}

std::string HashTools::computeHashHexString(std::string_view text, std::string_view encoding, std::string_view typeName,
                                            bool forceUpperCase) {
    return toHexString(computeHashBytes(text, encoding, typeName), forceUpperCase);
}

std::string HashTools::toHexString(std::span<const std::uint8_t> bytes, bool upperCase) {
    static constexpr char lower[] = "0123456789abcdef";
    static constexpr char upper[] = "0123456789ABCDEF";
    const char* digits = upperCase ? upper : lower;
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // The high four bits come first: 0xA7 gives digit 10 and then digit 7, "a7" or "A7".
        text += digits[b >> 4];
        text += digits[b & 0x0f];
    }
    return text;
}

} // namespace Varnel::Cryptography

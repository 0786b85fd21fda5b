#pragma once

#include "library/cryptography/IStringCryptographer.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Varnel::Cryptography {

// What SymmetricStringCryptographer needs of a block-cipher provider: its default key and IV sizes and
// CBC encryption with PKCS #7 padding under a given key and IV.
template <class T>
concept BlockCipherProvider = requires(const T& provider, std::span<const std::uint8_t> bytes) {
    { provider.defaultKeySize() } -> std::convertible_to<std::size_t>;
    { provider.defaultIvSize() } -> std::convertible_to<std::size_t>;
    { provider.encrypt(bytes, bytes, bytes) } -> std::same_as<std::vector<std::uint8_t>>;
    { provider.decrypt(bytes, bytes, bytes) } -> std::same_as<std::vector<std::uint8_t>>;
};

// The part of SymmetricStringCryptographer that does not depend on the provider. Key and IV come from the
// password alone, so one text always encrypts to one result (usable for keys) and equal plain texts
// show as equal encrypted texts: that is the price of lookups.
class SymmetricStringCryptographerBase : public IStringCryptographer {
public:
    ~SymmetricStringCryptographerBase() override;
    SymmetricStringCryptographerBase(const SymmetricStringCryptographerBase&) = delete;
    SymmetricStringCryptographerBase& operator=(const SymmetricStringCryptographerBase&) = delete;

    bool isEncryptEquality() const override { return true; }

protected:
    // key: the first keySize bytes of H = SHA-512 of the password's UTF-8 bytes; iv: the first ivSize
    // bytes of SHA-512 of H.
    SymmetricStringCryptographerBase(std::string_view password, std::size_t keySize, std::size_t ivSize);

    // The plain text's bytes (no byte-order mark) to encrypt, and the Base64 text of the result.
    static std::span<const std::uint8_t> plainBytes(std::string_view plain);
    static std::string encodeEncrypted(const std::vector<std::uint8_t>& cipher);
    // The bytes of Base64 text (FormatException when it isn't), and decrypted bytes as UTF-8 text: a leading
    // byte-order mark is skipped and ill-formed parts (what a wrong key gives) become U+FFFD.
    static std::vector<std::uint8_t> decodeEncrypted(std::string_view encrypted);
    static std::string decodePlain(std::vector<std::uint8_t>& plain);

    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> iv;
};

// A deterministic text cipher over a block-cipher provider T: each call uses a fresh T with its default
// mode and padding (CBC, PKCS #7) and the key and IV derived from the password on construction.
template <class T>
class SymmetricStringCryptographer : public SymmetricStringCryptographerBase {
    // Providers are made afresh for every call, so they need a default constructor; without one this is
    // a build error rather than a failure at run time.
    static_assert(std::is_default_constructible_v<T>,
                  "Can't create instance of type T, are you missing a default constructor?");
    static_assert(BlockCipherProvider<T>, "T must be a block-cipher provider");

public:
    explicit SymmetricStringCryptographer(std::string_view password) : SymmetricStringCryptographer(password, T()) {}

    std::string encrypt(std::string_view plain) const override {
        return encodeEncrypted(T().encrypt(key, iv, plainBytes(plain)));
    }

    std::string decrypt(std::string_view encrypted) const override {
        std::vector<std::uint8_t> plain = T().decrypt(key, iv, decodeEncrypted(encrypted));
        return decodePlain(plain);
    }

private:
    SymmetricStringCryptographer(std::string_view password, const T& provider)
        : SymmetricStringCryptographerBase(password, provider.defaultKeySize(), provider.defaultIvSize()) {}
};

} // namespace Varnel::Cryptography

#pragma once

#include <string>
#include <string_view>

namespace Varnel::Cryptography {

// A text cipher: plain UTF-8 text in, encrypted text out, and back.
//
// Errors: decrypting text that is not what this cipher wrote raises a platform error and never crashes:
// a FormatException for text that is not Base64, a CryptographicException for bytes that do not decrypt
// (wrong length, bad padding). Messages never hold a password, a key or a plain value.
class IStringCryptographer {
public:
    virtual ~IStringCryptographer() = default;

    virtual std::string encrypt(std::string_view plain) const = 0;
    virtual std::string decrypt(std::string_view encrypted) const = 0;
    // Whether encrypting one text always gives one result, which makes encrypted keys usable for lookup.
    virtual bool isEncryptEquality() const = 0;
};

} // namespace Varnel::Cryptography

#pragma once

#include "library/cryptography/IStringCryptographer.h"

#include <string>
#include <string_view>

namespace Varnel::Cryptography {

// A character-wise add-and-invert cipher with a key stream from the pass phrase. It hides text from a
// casual look and nothing more: anyone with one plain and encrypted pair reads the rest. Kept only
// because stored files depend on it; use RijndaelStringCryptographer or AESStringCryptographer for new
// data.
//
// It works on UTF-16 code units, so the text is taken to UTF-16 and back. The cipher's output is any
// 16-bit unit, unpaired surrogates included; those are written as their own three-byte sequences (not
// strictly UTF-8) instead of being dropped or replaced, so that every encrypted text decrypts to its
// input exactly, and decrypt reads them back. Stores that need strictly well-formed UTF-8 should use
// another cipher. Ill-formed UTF-8 given to encrypt reads as U+FFFD, one per ill-formed part.
class SimpleStringCipher final : public IStringCryptographer {
public:
    explicit SimpleStringCipher(std::string_view passPhrase);
    ~SimpleStringCipher() override;
    SimpleStringCipher(const SimpleStringCipher&) = delete;
    SimpleStringCipher& operator=(const SimpleStringCipher&) = delete;

    // Code unit i becomes the complement of (unit + k), k the code of key-stream character i; the output
    // has as many code units as the input.
    std::string encrypt(std::string_view plain) const override;
    // The complement of code unit i, minus k.
    std::string decrypt(std::string_view encrypted) const override;
    bool isEncryptEquality() const override { return true; }

private:
    template <class Transform>
    std::string transform(std::string_view text, Transform unitFor) const;

    // Lowercase hexadecimal SHA-512 of the pass phrase's UTF-8 bytes (128 characters), read over and
    // over as the key stream.
    std::string passPhraseHex;
};

} // namespace Varnel::Cryptography

#pragma once

#include <string>
#include <string_view>

namespace Varnel::Cryptography {

// Text in the game is UTF-8; some ciphers and encodings work on UTF-16 code units or code points.
// Ill-formed UTF-8 (a stray byte, a cut sequence, an overlong form) reads as one U+FFFD per maximal
// ill-formed part, the way the platform's text decoders do, so garbage never turns into bytes a file
// writer chokes on.
class Utf8 {
public:
    Utf8() = delete;

    static constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

    // allowSurrogates also reads a lone surrogate written as its own three-byte sequence (ED A0 80 to
    // ED BF BF) back as that code unit, as fromUtf16 writes it; only ciphers that produce arbitrary code
    // units ask for that.
    static std::u32string toCodePoints(std::string_view text, bool allowSurrogates = false);
    static std::u16string toUtf16(std::string_view text, bool allowSurrogates = false);

    // A surrogate pair becomes one four-byte sequence; an unpaired surrogate its own three-byte sequence
    // (not strictly UTF-8, but no code unit is lost).
    static std::string fromUtf16(std::u16string_view units);
    static void append(std::string& text, char32_t codePoint);

    // Strict UTF-8: no stray or cut sequences, overlong forms, surrogates or values above U+10FFFF.
    static bool isWellFormed(std::string_view text);
    // The text with every ill-formed part replaced by U+FFFD; well-formed text comes back unchanged.
    static std::string toWellFormed(std::string_view text);
};

} // namespace Varnel::Cryptography

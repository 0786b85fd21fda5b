#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Varnel::Cryptography {

// Base64 with the standard alphabet and "=" padding, as the ciphers store their bytes.
class Base64 {
public:
    Base64() = delete;

    static std::string encode(std::span<const std::uint8_t> bytes);

    // Strict, so damaged text is refused rather than read as other bytes: a character outside the
    // alphabet, "=" anywhere but in the last one or two places, or a length that is not a multiple of
    // four is a FormatException. Spaces, tabs and line breaks are skipped wherever they are, because
    // editors and mail programs wrap long lines. Bits below the last whole byte are ignored.
    static std::vector<std::uint8_t> decode(std::string_view text);
};

} // namespace Varnel::Cryptography

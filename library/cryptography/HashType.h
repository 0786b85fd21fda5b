#pragma once

#include <string>
#include <string_view>

namespace Varnel::Cryptography {

enum class HashType {
    NONE = 0,
    MD5 = 1,
    SHA1 = 2,
    SHA256 = 3,
    SHA512 = 4,
};

class HashTypeExtension {
public:
    HashTypeExtension() = delete;

    // The value's name; a number outside the enumeration gives its digits.
    static std::string getName(HashType type);
    // Empty text is NONE; otherwise "-" and spaces are dropped and the rest read as a value name in any
    // case ("SHA-256", "sha 512"). Any other text is an argument error.
    static HashType parse(std::string_view name);
};

} // namespace Varnel::Cryptography

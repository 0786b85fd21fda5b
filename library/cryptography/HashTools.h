#pragma once

#include "library/cryptography/HashType.h"
#include "library/cryptography/TextEncoding.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Varnel::Cryptography {

// Digests of bytes or text (MD5, SHA-1, SHA-256, SHA-512). MD5 and SHA-1 are broken for collision
// resistance: they are kept because stored files and their checks depend on them, not for new security.
// Text is UTF-8 and is hashed in the encoding given, as an encoding or by name (TextEncodingExtension::parse,
// an unknown name is an argument error); a hash type name is read with HashTypeExtension::parse.
class HashTools {
public:
    HashTools() = delete;

    // NONE or a value outside the enumeration is an argument error "HashTools: Invalid hash type: <name>".
    static std::vector<std::uint8_t> computeHashBytes(std::span<const std::uint8_t> bytes, HashType type);
    static std::vector<std::uint8_t> computeHashBytes(std::string_view text, TextEncoding encoding, HashType type);
    static std::vector<std::uint8_t> computeHashBytes(std::string_view text, std::string_view encoding,
                                                      HashType type);
    static std::vector<std::uint8_t> computeHashBytes(std::string_view text, std::string_view encoding,
                                                      std::string_view typeName);

    // Two hexadecimal digits per digest byte, lowercase unless forceUpperCase.
    static std::string computeHashHexString(std::span<const std::uint8_t> bytes, HashType type,
                                            bool forceUpperCase = false);
    static std::string computeHashHexString(std::string_view text, TextEncoding encoding, HashType type,
                                            bool forceUpperCase = false);
    static std::string computeHashHexString(std::string_view text, std::string_view encoding, HashType type,
                                            bool forceUpperCase = false);
    static std::string computeHashHexString(std::string_view text, std::string_view encoding,
                                            std::string_view typeName, bool forceUpperCase = false);

    static std::string toHexString(std::span<const std::uint8_t> bytes, bool upperCase = false);
};

} // namespace Varnel::Cryptography

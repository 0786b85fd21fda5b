/*
 * Converts hash types to names and back through one table whose positions are the enumeration's
 * values, so the two must change together.
 */
#include "library/cryptography/HashType.h"

#include "library/StringExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fmt/format.h>

namespace Varnel::Cryptography {

namespace {

// Indexed by value.
constexpr std::array<std::string_view, 5> HASH_TYPE_NAMES = {"NONE", "MD5", "SHA1", "SHA256", "SHA512"};

} // namespace

std::string HashTypeExtension::getName(HashType type) {
    const auto index = static_cast<int>(type);
    // The enumeration can hold any int, so both bounds are checked before the value is used as an
    // index.
    if (index < 0 || index >= static_cast<int>(HASH_TYPE_NAMES.size())) {
        return std::to_string(index);
    }
    return std::string(HASH_TYPE_NAMES[static_cast<std::size_t>(index)]);
}

HashType HashTypeExtension::parse(std::string_view name) {
    if (name.empty()) {
        return HashType::NONE;
    }
    // Only the empty name is NONE by default: "-" compacts to empty text here, matches no entry
    // and is refused.
    std::string compact;
    for (char c : name) {
        if (c != '-' && c != ' ') {
            compact += c;
        }
    }
    for (std::size_t i = 0; i < HASH_TYPE_NAMES.size(); ++i) {
        if (StringExtension::equalsIgnoreCase(HASH_TYPE_NAMES[i], compact)) {
            return static_cast<HashType>(i);
        }
    }
    // The message quotes the name as given, not the compacted one.
    Tools::CommonTools::throwException<Platform::ArgumentException>("HashTypeExtension",
                                                                    fmt::format("\"{0}\" is not a hash type.", name));
}

} // namespace Varnel::Cryptography

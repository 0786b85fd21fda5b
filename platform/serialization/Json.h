#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Serialization {

// Scene files keep their key order, so that the first error in a file is the first one a reader meets.
using Json = nlohmann::ordered_json;

// The value as an int when it is a whole number an int can hold; none otherwise. Whole numbers beyond
// the range of a signed 64-bit one are stored unsigned, so both kinds are checked before converting
// (18446744073709551615 must not read as -1).
inline std::optional<int> wholeInt(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<Json::number_unsigned_t>();
        if (number <= static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<Json::number_integer_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

// "a number", "the text \"x\"", … for error messages.
std::string describe(const Json& value);

// "a, b, c": the names a message lists, each taken from an element by `name`.
template <class Range, class Name>
std::string joinNames(const Range& elements, Name name) {
    std::string list;
    for (const auto& element : elements) {
        list += (list.empty() ? "" : ", ") + std::string(name(element));
    }
    return list;
}
template <class Range>
std::string joinNames(const Range& names) {
    return joinNames(names, [](const auto& n) { return n; });
}

} // namespace Platform::Serialization

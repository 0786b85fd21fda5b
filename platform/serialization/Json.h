#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Platform::Serialization {

// Scene files keep their key order, so that the first error in a file is the first one a reader meets.
using Json = nlohmann::ordered_json;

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

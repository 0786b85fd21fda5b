#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Platform::Serialization {

// Scene files keep their key order, so that the first error in a file is the first one a reader meets.
using Json = nlohmann::ordered_json;

// "a number", "the text \"x\"", … for error messages.
std::string describe(const Json& value);

} // namespace Platform::Serialization

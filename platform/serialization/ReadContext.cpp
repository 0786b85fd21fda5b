#include "platform/serialization/ReadContext.h"

#include <utility>

namespace Platform::Serialization {

std::string describe(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
        return "the text " + value.dump();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "a value";
    }
}

SceneObject* IdScope::find(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

std::string ReadContext::pointer() const {
    if (path_.empty()) {
        return "/";
    }
    std::string text;
    for (const auto& segment : path_) {
        text += '/';
        for (char c : segment) {
            // JSON pointer escapes
            if (c == '~') {
                text += "~0";
            } else if (c == '/') {
                text += "~1";
            } else {
                text += c;
            }
        }
    }
    return text;
}

std::string ReadContext::message(const std::string& what) const {
    return file_ + ": " + pointer() + ": " + what;
}

void ReadContext::fail(const std::string& what) const {
    throw SceneFileError(message(what));
}

ReadContext::Switch ReadContext::enter(std::string file, IdScope& scope, std::vector<std::string> path) {
    // Braced initialisation runs left to right, and the returned value is never copied.
    return Switch{*this, std::exchange(file_, std::move(file)), std::exchange(scope_, &scope),
                  std::exchange(path_, std::move(path))};
}

} // namespace Platform::Serialization

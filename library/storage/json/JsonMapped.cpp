/*
 * Reads and writes the fields of one JSON object that other holders of the same pointer may share.
 * The field accessors go through object(), which creates or replaces the value first, so even a
 * const read can change state. Setters treat none and empty as removal, and getters give none for
 * a field of the wrong kind.
 */
#include "library/storage/json/JsonMapped.h"

namespace Varnel::Storage::Json {

// A value of another kind is overwritten in place, so other holders of the pointer see the empty
// object too.
JsonObject& JsonMapped::object() const {
    if (!json_) {
        json_ = std::make_shared<JsonObject>(JsonObject::object());
    } else if (!json_->is_object()) {
        // A record is an object; anything else a caller adopted (null, a list) starts one afresh.
        *json_ = JsonObject::object();
    }
    return *json_;
}

bool JsonMapped::hasField(const std::string& name) const {
    return object().contains(name);
}

void JsonMapped::setStringField(const std::string& name, const std::optional<std::string>& value) {
    if (!value || value->empty()) {
        object().erase(name);
        return;
    }
    object()[name] = *value;
}

std::optional<std::string> JsonMapped::getStringField(const std::string& name) const {
    const JsonObject& json = object();
    const auto it = json.find(name);
    if (it == json.end() || !it->is_string()) {
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<std::vector<std::string>> JsonMapped::getStringArrayField(const std::string& name) const {
    const JsonObject& json = object();
    const auto it = json.find(name);
    if (it == json.end() || !it->is_array() || it->empty()) {
        return std::nullopt;
    }
    std::vector<std::string> values;
    for (const auto& item : *it) {
        if (item.is_string()) {
            values.push_back(item.get<std::string>());
        }
    }
    // A list such as [1, 2] gets here with nothing kept and gives an empty vector, not none.
    return values;
}

void JsonMapped::setStringArrayField(const std::string& name, const std::optional<std::vector<std::string>>& values) {
    if (!values || values->empty()) {
        object().erase(name);
        return;
    }
    object()[name] = *values;
}

JsonObject& JsonMapped::getJson() {
    return object();
}
const JsonObject& JsonMapped::getJson() const {
    return object();
}

void JsonMapped::setJson(std::shared_ptr<JsonObject> json) {
    json_ = std::move(json);
}

std::shared_ptr<JsonObject> JsonMapped::toJson() {
    // Called for its effect: json_ may still be null or hold a non-object.
    object();
    return json_;
}

void JsonMapped::loadFromJson(std::shared_ptr<JsonObject> json) {
    setJson(std::move(json));
}

std::string JsonMapped::ToString() const {
    return object().dump();
}

} // namespace Varnel::Storage::Json

#pragma once

#include "library/storage/json/IJsonable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Varnel::Storage::Json {

// A record kept as fields of one JSON object, each a JSON string or a list of JSON strings. A field
// of another JSON kind (a hand-edited record) reads as missing.
class JsonMapped : public IJsonable {
public:
    bool hasField(const std::string& name) const;
    // No value or the empty text removes the field.
    void setStringField(const std::string& name, const std::optional<std::string>& value);
    std::optional<std::string> getStringField(const std::string& name) const;
    // None when the field is missing, not a list or an empty list; items that are not texts are skipped.
    std::optional<std::vector<std::string>> getStringArrayField(const std::string& name) const;
    // No or no values remove the field.
    void setStringArrayField(const std::string& name, const std::optional<std::vector<std::string>>& values);

    // The object, made empty on first use.
    JsonObject& getJson();
    const JsonObject& getJson() const;
    void setJson(std::shared_ptr<JsonObject> json);
    std::shared_ptr<JsonObject> toJson() override;
    void loadFromJson(std::shared_ptr<JsonObject> json) override;
    std::string ToString() const;

private:
    // The object, whatever kind of JSON value a caller handed in made one.
    JsonObject& object() const;
    mutable std::shared_ptr<JsonObject> json_;
};

class JsonableExtension {
public:
    JsonableExtension() = delete;

    // A new T loaded from the source's object: both then share it.
    template <class T>
    static std::unique_ptr<T> convert(IJsonable& source) {
        auto result = std::make_unique<T>();
        result->loadFromJson(source.toJson());
        return result;
    }
};

} // namespace Varnel::Storage::Json

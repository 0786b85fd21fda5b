#pragma once

#include "library/storage/json/JsonMapped.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Varnel::Preferences {

using Storage::Json::JsonObject;

// A named setting with a value and a default, kept as a JSON record whose "type" names its class, so
// a stored record comes back as the right kind with that kind's rules. Values and defaults are
// checked when set; a record read from storage is taken as it is (see PreferenceStorage).
class Preference : public Storage::Json::JsonMapped {
public:
    static constexpr const char* NAME_KEY = "name";
    static constexpr const char* VALUE_KEY = "value";
    static constexpr const char* DEFAULT_VALUE_KEY = "default_value";
    static constexpr const char* TYPE_KEY = "type";
    static constexpr const char* TYPE_NAME = "Varnel.Preferences.Preference";

    Preference();
    explicit Preference(const std::string& name);
    Preference(const std::string& name, const std::string& defaultValue);
    Preference(const std::string& name, const std::string& defaultValue, const std::string& value);
    ~Preference() override = default;

    std::optional<std::string> TypeName() const;
    void setTypeName(const std::optional<std::string>& typeName);
    std::optional<std::string> Name() const;
    void setName(const std::optional<std::string>& name);
    std::optional<std::string> DefaultValue() const;
    void setDefaultValue(const std::optional<std::string>& value);
    std::optional<std::string> Value() const;
    void setValue(const std::optional<std::string>& value);
    bool HasName() const;
    bool HasValue() const;
    bool HasDefaultValue() const;

    virtual bool isValidValue(const std::optional<std::string>& value) const;
    // An ArgumentException "<text> is not a valid value for preference (<name>) of type: <type>".
    void validateValue(const std::optional<std::string>& value) const;

    // Same name, value and default (an absent field equals only an absent one); the class is not compared.
    virtual bool Equals(const Preference& other) const;
    bool operator==(const Preference& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

    static bool isPreferenceJson(const JsonObject& json);
    // The full class name in "type" names one of the four preference classes.
    static bool isPreferenceTypeFromJsonAvailable(const JsonObject& json);
    // A new preference of the class the record names, adopting the record; none without "type" or for
    // an unknown class. With replaceJsonPreferenceType the record's "type" is dropped and the class is
    // T instead.
    static std::unique_ptr<Preference> create(std::shared_ptr<JsonObject> json, bool replaceJsonPreferenceType = false);
    template <class T>
    static std::unique_ptr<T> create(std::shared_ptr<JsonObject> json, bool replaceJsonPreferenceType = false);

protected:
    // For the kinds: sets "type" to the kind's own class name.
    struct KindTag {};
    Preference(KindTag, const char* typeName);
    // The kinds' constructors set name, default and value once their rules are in place.
    void assign(const std::optional<std::string>& name, const std::optional<std::string>& defaultValue,
                const std::optional<std::string>& value);
};

template <class T>
std::unique_ptr<T> Preference::create(std::shared_ptr<JsonObject> json, bool replaceJsonPreferenceType) {
    if (!json || !isPreferenceJson(*json)) {
        return nullptr;
    }
    if (replaceJsonPreferenceType) {
        json->erase(TYPE_KEY);
        auto result = std::make_unique<T>();
        result->loadFromJson(std::move(json));
        return result;
    }
    std::unique_ptr<Preference> made = create(std::move(json));
    if (auto* kind = dynamic_cast<T*>(made.get())) {
        made.release();
        return std::unique_ptr<T>(kind);
    }
    return nullptr;
}

} // namespace Varnel::Preferences

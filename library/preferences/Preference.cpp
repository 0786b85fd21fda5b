/*
 * Implements the JSON-backed preference and the factory that turns a record into an object of the
 * right class. Accessors work on the record's fields directly; a value or default first passes
 * validateValue, which asks the virtual isValidValue of the actual class. The factory looks the
 * record's "type" up in a table, builds an empty object of that class and lets it adopt the
 * record. A new class needs a row in that table before its records can be read back.
 */
#include "library/preferences/Preference.h"

#include "library/preferences/BoolPreference.h"
#include "library/preferences/NumberPreference.h"
#include "library/preferences/SelectablePreference.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <array>
#include <fmt/format.h>
#include <functional>

namespace Varnel::Preferences {

namespace {

struct Kind {
    std::string_view typeName;
    std::unique_ptr<Preference> (*make)();
};

// Gives each class a maker with the same signature, returning it as a Preference, so that the
// table can hold plain function pointers.
template <class T>
std::unique_ptr<Preference> makeKind() {
    return std::make_unique<T>();
}

constexpr std::array<Kind, 4> KINDS = {{
    {Preference::TYPE_NAME, &makeKind<Preference>},
    {NumberPreference::TYPE_NAME, &makeKind<NumberPreference>},
    {BoolPreference::TYPE_NAME, &makeKind<BoolPreference>},
    {SelectablePreference::TYPE_NAME, &makeKind<SelectablePreference>},
}};

// Null covers a record that is no object, a "type" that is absent or no text, and an unknown name.
// Otherwise the pointer leads into the static table and stays valid.
const Kind* kindOf(const JsonObject& json) {
    if (!json.is_object()) {
        return nullptr;
    }
    const auto it = json.find(Preference::TYPE_KEY);
    if (it == json.end() || !it->is_string()) {
        return nullptr;
    }
    const std::string& name = it->get_ref<const std::string&>();
    for (const Kind& kind : KINDS) {
        if (kind.typeName == name) {
            return &kind;
        }
    }
    return nullptr;
}

bool sameField(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a == b;
}

} // namespace

Preference::Preference() : Preference(KindTag{}, TYPE_NAME) {}

Preference::Preference(const std::string& name) : Preference() {
    assign(name, std::nullopt, std::nullopt);
}

Preference::Preference(const std::string& name, const std::string& defaultValue) : Preference() {
    assign(name, defaultValue, std::nullopt);
}

Preference::Preference(const std::string& name, const std::string& defaultValue, const std::string& value)
    : Preference() {
    assign(name, defaultValue, value);
}

// Writes only the type. Values wait for the derived constructor's body, because a virtual call
// made here would reach Preference::isValidValue, which accepts any text.
Preference::Preference(KindTag, const char* typeName) {
    setTypeName(std::string(typeName));
}

void Preference::assign(const std::optional<std::string>& name, const std::optional<std::string>& defaultValue,
                        const std::optional<std::string>& value) {
    // The name goes first so that an error about the default or value can quote it.
    setName(name);
    // Absent fields are skipped and not passed on, since the number and boolean rules refuse an
    // absent value and would throw.
    if (defaultValue) {
        setDefaultValue(defaultValue);
    }
    if (value) {
        setValue(value);
    }
}

std::optional<std::string> Preference::TypeName() const {
    return getStringField(TYPE_KEY);
}
void Preference::setTypeName(const std::optional<std::string>& typeName) {
    setStringField(TYPE_KEY, typeName);
}
std::optional<std::string> Preference::Name() const {
    return getStringField(NAME_KEY);
}
void Preference::setName(const std::optional<std::string>& name) {
    setStringField(NAME_KEY, name);
}
std::optional<std::string> Preference::DefaultValue() const {
    return getStringField(DEFAULT_VALUE_KEY);
}
void Preference::setDefaultValue(const std::optional<std::string>& value) {
    // Checked before the write, so a refused default leaves the field as it was.
    validateValue(value);
    setStringField(DEFAULT_VALUE_KEY, value);
}
std::optional<std::string> Preference::Value() const {
    return getStringField(VALUE_KEY);
}
void Preference::setValue(const std::optional<std::string>& value) {
    validateValue(value);
    setStringField(VALUE_KEY, value);
}

bool Preference::HasName() const {
    return Name().has_value();
}
bool Preference::HasValue() const {
    return Value().has_value();
}
bool Preference::HasDefaultValue() const {
    return DefaultValue().has_value();
}

// The plain preference accepts everything, including an absent value, which is how its value can
// be cleared.
bool Preference::isValidValue(const std::optional<std::string>&) const {
    return true;
}

void Preference::validateValue(const std::optional<std::string>& value) const {
    if (!isValidValue(value)) {
        Tools::CommonTools::throwException<Platform::ArgumentException>(
            this, fmt::format("{0} is not a valid value for preference ({1}) of type: {2}", value.value_or(""),
                              Name().value_or(""), TypeName().value_or("")));
    }
}

// Fields are compared as text, so number preferences holding "1" and "1.0" are not equal.
bool Preference::Equals(const Preference& other) const {
    return sameField(Name(), other.Name()) && sameField(Value(), other.Value()) &&
           sameField(DefaultValue(), other.DefaultValue());
}

std::size_t Preference::GetHashCode() const {
    const std::optional<std::string> name = Name();
    if (!name) {
        return std::hash<const void*>{}(this);
    }
    // Only the name enters the hash, so changing a value leaves it as it is, and preferences that
    // share a name hash alike.
    return std::hash<std::string>{}(*name);
}

// Asks only for the key's presence: a record whose "type" is the number 5 passes here but has no
// matching class.
bool Preference::isPreferenceJson(const JsonObject& json) {
    return json.is_object() && json.contains(TYPE_KEY);
}

bool Preference::isPreferenceTypeFromJsonAvailable(const JsonObject& json) {
    return kindOf(json) != nullptr;
}

std::unique_ptr<Preference> Preference::create(std::shared_ptr<JsonObject> json, bool replaceJsonPreferenceType) {
    // Yields a plain Preference whatever class was named. The template form still needs a "type"
    // to be present before it drops it, and gives null otherwise.
    if (replaceJsonPreferenceType) {
        return create<Preference>(std::move(json), true);
    }
    if (!json) {
        return nullptr;
    }
    const Kind* kind = kindOf(*json);
    if (kind == nullptr) {
        return nullptr;
    }
    // The object is made first, with its own class's rules, and then takes over the shared record
    // in place of its initial one.
    std::unique_ptr<Preference> preference = kind->make();
    preference->loadFromJson(std::move(json));
    return preference;
}

} // namespace Varnel::Preferences

/*
 * Converts a boolean to and from the text that the base class keeps in its record. Writes go
 * through the base setters, which ask isValidValue before they change a field; reads compare the
 * text with "True".
 */
#include "library/preferences/BoolPreference.h"

#include "library/tools/NumberText.h"

namespace Varnel::Preferences {

using Tools::NumberText;

BoolPreference::BoolPreference() : Preference(KindTag{}, TYPE_NAME) {}

BoolPreference::BoolPreference(const std::string& name) : BoolPreference() {
    assign(name, std::nullopt, std::nullopt);
}

BoolPreference::BoolPreference(const std::string& name, bool defaultBool) : BoolPreference() {
    assign(name, NumberText::format(defaultBool), std::nullopt);
}

BoolPreference::BoolPreference(const std::string& name, bool defaultBool, bool value) : BoolPreference() {
    assign(name, NumberText::format(defaultBool), NumberText::format(value));
}

bool BoolPreference::Bool() const {
    // An absent value is unequal to the text, so it reads as false.
    return Value() == "True";
}
void BoolPreference::setBool(bool value) {
    setValue(NumberText::format(value));
}
bool BoolPreference::DefaultBool() const {
    return DefaultValue() == "True";
}
void BoolPreference::setDefaultBool(bool value) {
    setDefaultValue(NumberText::format(value));
}

bool BoolPreference::isValidValue(const std::optional<std::string>& value) const {
    // The comparison is case-sensitive, and an absent value is refused, so setValue cannot clear
    // the field.
    return value == "True" || value == "False";
}

} // namespace Varnel::Preferences

/*
 * Keeps a float setting as text in the base class's record, with optional bounds as two further
 * text fields. Setters format the number and hand it to the base setters, which call back into
 * isValidValue; that parses the text and compares it with the bounds. Getters parse the stored
 * text anew on each call. Bounds only limit values set after them.
 */
#include "library/preferences/NumberPreference.h"

#include "library/tools/NumberText.h"
#include "platform/Errors.h"

#include <limits>

namespace Varnel::Preferences {

using Tools::NumberText;

NumberPreference::NumberPreference() : Preference(KindTag{}, TYPE_NAME) {}

NumberPreference::NumberPreference(const std::string& name) : NumberPreference() {
    assign(name, std::nullopt, std::nullopt);
}

NumberPreference::NumberPreference(const std::string& name, float defaultNumber) : NumberPreference() {
    assign(name, NumberText::format(defaultNumber), std::nullopt);
}

NumberPreference::NumberPreference(const std::string& name, float defaultNumber, float number) : NumberPreference() {
    assign(name, NumberText::format(defaultNumber), NumberText::format(number));
}

NumberPreference::NumberPreference(const std::string& name, float defaultNumber, float number, float minNumber,
                                   float maxNumber)
    : NumberPreference() {
    // The bounds go in before assign so that the default and the number are checked against them.
    // With bounds 0 and 10, a number of 50 throws here; in the other order it would be stored.
    setMinNumber(minNumber);
    setMaxNumber(maxNumber);
    assign(name, NumberText::format(defaultNumber), NumberText::format(number));
}

float NumberPreference::Number() const {
    const std::optional<std::string> value = Value();
    return value ? NumberText::parseFloat(*value) : 0.0f;
}
void NumberPreference::setNumber(float number) {
    setValue(NumberText::format(number));
}

float NumberPreference::DefaultNumber() const {
    const std::optional<std::string> value = DefaultValue();
    return value ? NumberText::parseFloat(*value) : 0.0f;
}
void NumberPreference::setDefaultNumber(float number) {
    setDefaultValue(NumberText::format(number));
}

float NumberPreference::boundOr(const char* key, float otherwise) const {
    // A record without the field gets the fallback, so each bound can be present without the
    // other.
    const std::optional<std::string> text = getStringField(key);
    return text ? NumberText::parseFloat(*text) : otherwise;
}

float NumberPreference::MinNumber() const {
    // lowest() is the most negative finite float; min() would be the smallest positive normal one
    // and would shut out zero and negatives.
    return boundOr(MIN_VALUE_KEY, std::numeric_limits<float>::lowest());
}
void NumberPreference::setMinNumber(float number) {
    setStringField(MIN_VALUE_KEY, NumberText::format(number));
}
float NumberPreference::MaxNumber() const {
    return boundOr(MAX_VALUE_KEY, std::numeric_limits<float>::max());
}
void NumberPreference::setMaxNumber(float number) {
    setStringField(MAX_VALUE_KEY, NumberText::format(number));
}

bool NumberPreference::isValidNumber(float number) const {
    // Both ends count as inside: bounds 0 and 10 accept 0 and 10. With the default bounds, either
    // infinity is refused.
    return MinNumber() <= number && number <= MaxNumber();
}

bool NumberPreference::isValidValue(const std::optional<std::string>& value) const {
    if (!value) {
        return false;
    }
    try {
        return isValidNumber(NumberText::parseFloat(*value));
    } catch (const Platform::FormatException&) {
        // Not a number, or a bound of a hand-edited record is not one.
        return false;
    }
}

} // namespace Varnel::Preferences

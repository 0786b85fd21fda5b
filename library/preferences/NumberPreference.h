#pragma once

#include "library/preferences/Preference.h"

namespace Varnel::Preferences {

// A float setting within [MinNumber, MaxNumber]; a valid value is number text within the bounds
// (NaN never is). Bounds default to the lowest and highest finite float.
class NumberPreference : public Preference {
public:
    static constexpr const char* MAX_VALUE_KEY = "max_value";
    static constexpr const char* MIN_VALUE_KEY = "min_value";
    static constexpr const char* TYPE_NAME = "Varnel.Preferences.NumberPreference";

    NumberPreference();
    explicit NumberPreference(const std::string& name);
    NumberPreference(const std::string& name, float defaultNumber);
    NumberPreference(const std::string& name, float defaultNumber, float number);
    NumberPreference(const std::string& name, float defaultNumber, float number, float minNumber, float maxNumber);

    // 0 when there is no value.
    float Number() const;
    void setNumber(float number);
    float DefaultNumber() const;
    void setDefaultNumber(float number);
    // Set without checking the value against them.
    float MinNumber() const;
    void setMinNumber(float number);
    float MaxNumber() const;
    void setMaxNumber(float number);

    bool isValidNumber(float number) const;
    bool isValidValue(const std::optional<std::string>& value) const override;

private:
    float boundOr(const char* key, float otherwise) const;
};

} // namespace Varnel::Preferences

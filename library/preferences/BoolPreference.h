/*
 * Declares a typed boolean view over the text fields of Preference, adding conversions and a
 * validity rule but no data of its own.
 */
#pragma once

#include "library/preferences/Preference.h"

namespace Varnel::Preferences {

// A setting whose value is exactly "True" or "False".
class BoolPreference : public Preference {
public:
    // Written to the record's "type" and matched by Preference::create, so changing it makes
    // stored records unrecognisable.
    static constexpr const char* TYPE_NAME = "Varnel.Preferences.BoolPreference";

    BoolPreference();
    explicit BoolPreference(const std::string& name);
    BoolPreference(const std::string& name, bool defaultBool);
    BoolPreference(const std::string& name, bool defaultBool, bool value);

    bool Bool() const;
    void setBool(bool value);
    bool DefaultBool() const;
    void setDefaultBool(bool value);

    bool isValidValue(const std::optional<std::string>& value) const override;
};

} // namespace Varnel::Preferences

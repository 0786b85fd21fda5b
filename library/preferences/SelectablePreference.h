#pragma once

#include "library/preferences/Preference.h"

#include <vector>

namespace Varnel::Preferences {

// A setting whose value is one of its options.
class SelectablePreference : public Preference {
public:
    static constexpr const char* OPTIONS_KEY = "options";
    static constexpr const char* TYPE_NAME = "Varnel.Preferences.SelectablePreference";

    SelectablePreference();
    SelectablePreference(const std::string& name, std::vector<std::string> options);
    SelectablePreference(const std::string& name, std::vector<std::string> options, const std::string& defaultValue);
    SelectablePreference(const std::string& name, std::vector<std::string> options, const std::string& defaultValue,
                         const std::string& value);

    std::optional<std::vector<std::string>> Options() const;
    // An empty list removes the options.
    void setOptions(const std::optional<std::vector<std::string>>& options);
    bool HasOptions() const;
    bool hasOption(const std::optional<std::string>& option) const;

    bool isValidValue(const std::optional<std::string>& value) const override;
    // Also the same options, in any order, when the other is selectable too.
    bool Equals(const Preference& other) const override;
};

} // namespace Varnel::Preferences

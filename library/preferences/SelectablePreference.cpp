/*
 * Keeps the permitted values of a preference in a string-array field of the base class and accepts
 * a value only when it is in that list. The constructors that take a name build on the default
 * one, then set the options before assigning name, default and value, so a validity check made
 * during the assignment would already find the list.
 */
#include "library/preferences/SelectablePreference.h"

#include <algorithm>

namespace Varnel::Preferences {

SelectablePreference::SelectablePreference() : Preference(KindTag{}, TYPE_NAME) {}

SelectablePreference::SelectablePreference(const std::string& name, std::vector<std::string> options)
    : SelectablePreference() {
    setOptions(options);
    assign(name, std::nullopt, std::nullopt);
}

SelectablePreference::SelectablePreference(const std::string& name, std::vector<std::string> options,
                                           const std::string& defaultValue)
    : SelectablePreference() {
    setOptions(options);
    assign(name, defaultValue, std::nullopt);
}

SelectablePreference::SelectablePreference(const std::string& name, std::vector<std::string> options,
                                           const std::string& defaultValue, const std::string& value)
    : SelectablePreference() {
    setOptions(options);
    assign(name, defaultValue, value);
}

std::optional<std::vector<std::string>> SelectablePreference::Options() const {
    return getStringArrayField(OPTIONS_KEY);
}

void SelectablePreference::setOptions(const std::optional<std::vector<std::string>>& options) {
    setStringArrayField(OPTIONS_KEY, options);
}

bool SelectablePreference::HasOptions() const {
    return Options().has_value();
}

bool SelectablePreference::hasOption(const std::optional<std::string>& option) const {
    // Options() returns by value, so the list is held in a local: both ends of the search must
    // come from the same vector. Without options no value is valid.
    const auto options = Options();
    return options && option && std::ranges::find(*options, *option) != options->end();
}

bool SelectablePreference::isValidValue(const std::optional<std::string>& value) const {
    return hasOption(value);
}

bool SelectablePreference::Equals(const Preference& other) const {
    if (!Preference::Equals(other)) {
        return false;
    }
    // Against a preference of another class the base comparison alone decides.
    const auto* selectable = dynamic_cast<const SelectablePreference*>(&other);
    if (selectable == nullptr) {
        return true;
    }
    const auto mine = Options();
    const auto theirs = selectable->Options();
    if (!mine || !theirs || mine->size() != theirs->size()) {
        return false;
    }
    // With distinct options, equal sizes plus this one-way test are enough: [a, b] equals [b, a],
    // while [a, b] and [a, c] fail at b.
    return std::ranges::all_of(*mine, [&](const std::string& option) { return selectable->hasOption(option); });
}

} // namespace Varnel::Preferences

// Fuzz target: a preference record as the settings store holds it, read back and used the way the
// game settings and menus use one. Bad records must only ever raise the platform's errors.
#include "library/preferences/BoolPreference.h"
#include "library/preferences/NumberPreference.h"
#include "library/preferences/PreferenceStorage.h"
#include "library/preferences/SelectablePreference.h"
#include "library/storage/IKeyValueStorage.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace {

class MemoryStorage final : public Varnel::Storage::IKeyValueStorage {
public:
    std::map<std::string, std::optional<std::string>> entries;

    void storeValue(const std::string& key, const std::optional<std::string>& value) override { entries[key] = value; }
    void deleteValue(const std::string& key) override { entries.erase(key); }
    std::optional<std::string> getValue(const std::string& key, const std::optional<std::string>& fallback) override {
        const auto it = entries.find(key);
        return it == entries.end() ? fallback : it->second;
    }
    bool hasKey(const std::string& key) override { return entries.contains(key); }
    void save() override {}
    void deleteAll() override { entries.clear(); }
};

void use(Varnel::Preferences::Preference& preference) {
    using namespace Varnel::Preferences;
    (void)preference.ToString();
    (void)preference.GetHashCode();
    (void)preference.Equals(preference);
    (void)preference.isValidValue(preference.Value());
    (void)preference.isValidValue(preference.DefaultValue());
    try {
        if (auto* number = dynamic_cast<NumberPreference*>(&preference)) {
            (void)number->Number();
            (void)number->DefaultNumber();
            (void)number->isValidNumber(number->MinNumber());
            (void)number->MaxNumber();
        }
    } catch (const Platform::FormatException&) {
        // A hand-edited bound or value that is no number: said so, never a crash.
    }
    if (auto* flag = dynamic_cast<BoolPreference*>(&preference)) {
        (void)flag->Bool();
    }
    if (auto* selectable = dynamic_cast<SelectablePreference*>(&preference)) {
        (void)selectable->hasOption(preference.Value());
        (void)selectable->Equals(preference);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto storage = std::make_shared<MemoryStorage>();
    storage->entries["p"] = std::string(reinterpret_cast<const char*>(data), size);
    Varnel::Preferences::PreferenceStorage preferences(storage);
    try {
        std::unique_ptr<Varnel::Preferences::Preference> preference = preferences.getPreference("p");
        (void)preferences.getPreferenceValue("p");
        if (preference) {
            use(*preference);
            // What a menu does with it: set its own value again, then its default.
            try {
                preferences.setPreferenceValue("p", preference->Value().value_or(""));
                preferences.setToDefaultValue("p");
            } catch (const Platform::ArgumentException&) {
                // A value or default its own rules refuse.
            }
            if (auto again = preferences.getPreference("p")) {
                use(*again);
            }
        }
    } catch (const Platform::FormatException&) {
        // Not JSON, or beyond the reader's limits.
    }
    return 0;
}

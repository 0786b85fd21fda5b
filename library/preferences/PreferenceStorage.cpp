/*
 * Keeps preferences as JSON records in a key-value storage, one per name, and tells listeners when
 * a record is stored or its value changes. Each read builds a separate object, so changing that
 * object alters nothing in the storage until it goes through storePreference. A value update reads
 * the stored record, applies the new value under that record's rules, writes it back and then
 * notifies. Writing does not call save(); that is left to the caller.
 */
#include "library/preferences/PreferenceStorage.h"

#include "library/storage/IKeyValueStorageExtension.h"
#include "library/tools/NumberText.h"
#include "platform/Errors.h"

namespace Varnel::Preferences {

using Storage::IKeyValueStorageExtension;
using Tools::NumberText;

PreferenceStorage::PreferenceStorage(std::shared_ptr<Storage::IKeyValueStorage> keyValueStorage)
    : keyValueStorage(std::move(keyValueStorage)) {}

std::unique_ptr<Preference> PreferenceStorage::getPreference(const std::string& name) {
    auto json = std::make_shared<JsonObject>(IKeyValueStorageExtension::getJson(*keyValueStorage, name));
    // Null when the record names no known class, so callers have to test the result.
    return Preference::create(std::move(json));
}

std::string PreferenceStorage::getPreferenceValue(const std::string& name) {
    const std::unique_ptr<Preference> preference = getPreference(name);
    if (!preference) {
        return {};
    }
    const std::optional<std::string> value = preference->Value();
    // The value wins, then the default, then empty text: no value and a default of "5" gives "5".
    // A value that is present but empty does not fall back.
    return value ? *value : preference->DefaultValue().value_or(std::string());
}

std::string PreferenceStorage::getPreferenceDefaultValue(const std::string& name) {
    const std::unique_ptr<Preference> preference = getPreference(name);
    return preference ? preference->DefaultValue().value_or(std::string()) : std::string();
}

float PreferenceStorage::getNumberPreferenceValue(const std::string& name) {
    return NumberText::parseFloat(getPreferenceValue(name));
}

bool PreferenceStorage::getBoolPreferenceValue(const std::string& name) {
    // An unknown preference yields empty text and therefore false.
    return getPreferenceValue(name) == "True";
}

void PreferenceStorage::setPreferenceValue(const std::string& name, const std::string& value) {
    const std::unique_ptr<Preference> existing = getPreference(name);
    // An unknown preference is left alone: no record is created and no event is raised.
    if (!existing) {
        return;
    }
    const std::optional<std::string> defaultValue = existing->DefaultValue();
    // A plain Preference serves as the carrier because it accepts any text; the stored record's
    // class does the real check in storePreference. The default travels along since the update
    // there writes both fields.
    Preference change;
    change.setName(name);
    change.setValue(value);
    change.setDefaultValue(defaultValue);
    storePreference(change, true);
}

void PreferenceStorage::setToDefaultValue(const std::string& name) {
    setPreferenceValue(name, getPreferenceDefaultValue(name));
}

// With onlyChangeValues and an existing record, that record is updated and written back, so its
// type, bounds and other fields survive. Otherwise the passed preference replaces the record
// whole, which is also what happens when there is no record yet.
void PreferenceStorage::storePreference(Preference& preference, bool onlyChangeValues) {
    const std::string name = preference.Name().value_or(std::string());
    std::unique_ptr<Preference> existing;
    try {
        existing = getPreference(name);
    } catch (const Platform::FormatException&) {
        // A record that is no JSON can still be replaced whole (that is how it is mended); only
        // changing its values needs it read.
        if (onlyChangeValues) {
            throw;
        }
    }
    const std::string newValue = preference.Value().value_or(std::string());
    // Stays empty when there is no record or no value, so storing an empty value for the first
    // time does not count as a change.
    std::string oldValue;
    Preference* stored = &preference;
    if (existing) {
        oldValue = existing->Value().value_or(std::string());
        if (onlyChangeValues) {
            // The stored record's own rules (bounds, options) check what comes in; a refused value
            // leaves the record and the listeners untouched.
            existing->setValue(preference.Value());
            existing->setDefaultValue(preference.DefaultValue());
            stored = existing.get();
        }
    }
    // The record is written before the events, so a listener that reads the storage sees the new
    // state.
    IKeyValueStorageExtension::storeJson(*keyValueStorage, name, stored->getJson());
    OnPreferenceStored.raise(*stored);
    // Storing "3" over "3" raises only OnPreferenceStored; "4" over "3" raises both, in this
    // order.
    if (oldValue != newValue) {
        OnPreferenceChanged.raise(*stored, oldValue, newValue);
    }
}

void PreferenceStorage::storePreference(Preference& preference, const std::string& name,
                                        const std::string& defaultValue, const std::string& value,
                                        bool onlyChangeValues) {
    // Changes the caller's object, and its own rules apply first: a refused value throws before
    // anything is stored, with the new name already set.
    preference.setName(name);
    preference.setValue(value);
    preference.setDefaultValue(defaultValue);
    storePreference(preference, onlyChangeValues);
}

bool PreferenceStorage::contains(const std::string& name) {
    // Looks only for the key, so this can be true for a record that getPreference cannot turn into
    // a preference.
    return keyValueStorage->hasKey(name);
}

bool PreferenceStorage::contains(const Preference& preference) {
    return contains(preference.Name().value_or(std::string()));
}

void PreferenceStorage::save() {
    keyValueStorage->save();
}

void PreferenceStorage::deleteAll() {
    // Removes the records without raising either event.
    keyValueStorage->deleteAll();
}

Storage::IKeyValueStorage& PreferenceStorage::getKeyValueStorage() {
    return *keyValueStorage;
}

bool PreferenceStorage::isIntegrityViolated() {
    // The storage is asked first; if it does not report integrity itself, the one it wraps is
    // asked, one level deep. False therefore also means that neither of them can report.
    if (auto* own = dynamic_cast<Storage::IIntegerStorage*>(keyValueStorage.get())) {
        return own->isIntegrityViolated();
    }
    if (auto* mapped = dynamic_cast<Storage::IKeyValueMappedStorage*>(keyValueStorage.get())) {
        if (auto* inner = dynamic_cast<Storage::IIntegerStorage*>(&mapped->getKeyValueStorage())) {
            return inner->isIntegrityViolated();
        }
    }
    return false;
}

} // namespace Varnel::Preferences

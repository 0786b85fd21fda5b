#pragma once

#include "library/preferences/Preference.h"
#include "library/storage/IIntegerStorage.h"
#include "library/storage/IKeyValueMappedStorage.h"
#include "library/storage/IKeyValueStorage.h"
#include "library/tools/NumberText.h"
#include "platform/Event.h"

#include <concepts>

#include <memory>
#include <string>

namespace Varnel::Preferences {

// Preferences kept as JSON records in a key-value storage, one under each preference's name. Every
// read builds a new object from the stored text. Records come in through the game's one JSON reader:
// malformed text is a FormatException naming the key; a record that is not an object, has no "type"
// or names no preference class reads as no preference.
class PreferenceStorage : public Storage::IKeyValueMappedStorage, public Storage::IIntegerStorage {
public:
    explicit PreferenceStorage(std::shared_ptr<Storage::IKeyValueStorage> keyValueStorage);

    // (the stored preference, old value text, new value text)
    Platform::Event<const Preference&, const std::string&, const std::string&> OnPreferenceChanged;
    Platform::Event<const Preference&> OnPreferenceStored;

    std::unique_ptr<Preference> getPreference(const std::string& name);
    // None also when the record is of another class.
    template <class T>
    std::unique_ptr<T> getPreference(const std::string& name) {
        std::unique_ptr<Preference> preference = getPreference(name);
        if (auto* kind = dynamic_cast<T*>(preference.get())) {
            preference.release();
            return std::unique_ptr<T>(kind);
        }
        return nullptr;
    }

    // The value, the default when the value is empty, the empty text when there is no preference.
    std::string getPreferenceValue(const std::string& name);
    std::string getPreferenceDefaultValue(const std::string& name);
    // FormatException when the value is no number (or there is no preference).
    float getNumberPreferenceValue(const std::string& name);
    bool getBoolPreferenceValue(const std::string& name);

    // Changes the stored value only; nothing happens when there is no such preference. The stored
    // record's rules check the value.
    void setPreferenceValue(const std::string& name, const std::string& value);
    // Booleans and floats as their text. Only exactly those types: a text literal must never read as a
    // boolean.
    template <class V>
    requires(std::same_as<V, bool> || std::same_as<V, float>) void setPreferenceValue(const std::string& name,
                                                                                      V value) {
        setPreferenceValue(name, Tools::NumberText::format(value));
    }
    void setToDefaultValue(const std::string& name);

    // Stores the preference as it is (onlyChangeValues: only its value and default go into the stored
    // record, which keeps its class, bounds and options). A stored record that is no JSON is replaced
    // when storing whole, and raises its FormatException when only changing values.
    void storePreference(Preference& preference, bool onlyChangeValues = false);
    // Sets name, value and default on the preference first.
    void storePreference(Preference& preference, const std::string& name, const std::string& defaultValue,
                         const std::string& value, bool onlyChangeValues = false);
    template <class V>
    requires(std::same_as<V, bool> ||
             std::same_as<V, float>) void storePreference(Preference& preference, const std::string& name,
                                                          V defaultValue, V value, bool onlyChangeValues = false) {
        storePreference(preference, name, Tools::NumberText::format(defaultValue), Tools::NumberText::format(value),
                        onlyChangeValues);
    }
    // A new preference of class T (plain Preference for texts).
    template <class T = Preference>
    void storePreference(const std::string& name, const std::string& defaultValue, const std::string& value,
                         bool onlyChangeValues = false) {
        T preference;
        storePreference(preference, name, defaultValue, value, onlyChangeValues);
    }
    template <class T, class V>
    requires(std::same_as<V, bool> || std::same_as<V, float>) void storePreference(const std::string& name,
                                                                                   V defaultValue, V value,
                                                                                   bool onlyChangeValues = false) {
        T preference;
        storePreference(preference, name, defaultValue, value, onlyChangeValues);
    }

    bool contains(const std::string& name);
    bool contains(const Preference& preference);

    void save() override;
    void deleteAll() override;
    Storage::IKeyValueStorage& getKeyValueStorage() override;
    // The storage's own check, or that of the storage it wraps, else false.
    bool isIntegrityViolated() override;

private:
    std::shared_ptr<Storage::IKeyValueStorage> keyValueStorage;
};

} // namespace Varnel::Preferences

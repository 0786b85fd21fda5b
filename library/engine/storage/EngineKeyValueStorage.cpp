/*
 * Keeps a named group of text entries inside a settings store that others may share, by putting a
 * prefix made from the storage's name before each key. Storing, reading and deleting build the key
 * in the same way, so an entry is found again only under the same storage name and key.
 */
#include "library/engine/storage/EngineKeyValueStorage.h"

#include "platform/store/Saves.h"
#include "platform/store/SettingsStore.h"

namespace Varnel::Engine::Storage {

EngineKeyValueStorage::EngineKeyValueStorage(std::string name)
    : EngineKeyValueStorage(std::move(name), Platform::Saves::current().settings()) {}

// The settings store is held by reference and not owned, so it has to outlive this object.
EngineKeyValueStorage::EngineKeyValueStorage(std::string name, Platform::SettingsStore& settings)
    : name(std::move(name)), settings_(settings) {}

std::string EngineKeyValueStorage::getKeyPrefix() const {
    return std::string(KEY_VALUE_STORAGE_PREFIX) + "_" + name;
}

// With the name "game", the key "volume" becomes "k_v_storage_game_volume".
std::string EngineKeyValueStorage::getKey(const std::string& key) const {
    return getKeyPrefix() + "_" + key;
}

void EngineKeyValueStorage::storeValue(const std::string& key, const std::optional<std::string>& value) {
    // The settings store keeps text; no value is kept as the empty text, which reads back the same way.
    settings_.setString(getKey(key), value.value_or(std::string()));
}

void EngineKeyValueStorage::deleteValue(const std::string& key) {
    settings_.deleteKey(getKey(key));
}

std::optional<std::string> EngineKeyValueStorage::getValue(const std::string& key,
                                                           const std::optional<std::string>& defaultValue) {
    const std::string engineKey = getKey(key);
    // An entry that exists wins over the default, even when its text is empty.
    if (!settings_.hasKey(engineKey)) {
        return defaultValue;
    }
    return settings_.getString(engineKey);
}

bool EngineKeyValueStorage::hasKey(const std::string& key) {
    return settings_.hasKey(getKey(key));
}

void EngineKeyValueStorage::save() {
    settings_.flush();
}

void EngineKeyValueStorage::deleteAll() {
    // The closing underscore keeps a storage named "a" from also matching the entries of one named
    // "ab".
    settings_.deleteKeysWithPrefix(getKeyPrefix() + "_");
}

} // namespace Varnel::Engine::Storage

#pragma once

#include "library/storage/IKeyValueStorage.h"

#include <string>

namespace Platform {
class SettingsStore;
}

namespace Varnel::Engine::Storage {

// Entries of the engine's settings store under the prefix "k_v_storage_<name>_". Writes go through
// to the store at once; save() makes them durable.
class EngineKeyValueStorage : public Varnel::Storage::IKeyValueStorage {
public:
    static constexpr const char* KEY_VALUE_STORAGE_PREFIX = "k_v_storage";

    // On the current saves' settings store.
    explicit EngineKeyValueStorage(std::string name);
    EngineKeyValueStorage(std::string name, Platform::SettingsStore& settings);

    const std::string name;

    std::string getKey(const std::string& key) const;
    std::string getKeyPrefix() const;

    void storeValue(const std::string& key, const std::optional<std::string>& value) override;
    void deleteValue(const std::string& key) override;
    std::optional<std::string> getValue(const std::string& key,
                                        const std::optional<std::string>& defaultValue) override;
    bool hasKey(const std::string& key) override;
    void save() override;
    // Every entry of this storage and no other.
    void deleteAll() override;

private:
    Platform::SettingsStore& settings_;
};

} // namespace Varnel::Engine::Storage

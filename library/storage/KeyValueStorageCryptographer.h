#pragma once

#include "library/cryptography/IStringCryptographer.h"
#include "library/storage/IKeyValueMappedStorage.h"
#include "library/storage/IKeyValueStorage.h"

#include <memory>
#include <optional>
#include <string>

namespace Varnel::Storage {

// Keeps another key-value storage's values, and where the cipher allows it its keys, encrypted. Keys are
// encrypted only when asked for and when the cipher encrypts one text always to one result; otherwise
// they stay plain so lookups still work.
//
// Construction checks the password: a validation entry written under PASSWORD_VALIDATION_KEY on first
// use must decrypt to PASSWORD_VALIDATION_VALUE, or the storage refuses to open (invalid-operation
// error) before any value is read. That holds too when the entry does not decrypt at all (bad
// padding, not this cipher's text), and when keys are encrypted: the entry is then also written under
// the plain key, where another password or cipher finds it.
// Empty values are stored as they are, so an absent or empty value reads back without decrypting.
class KeyValueStorageCryptographer : public IKeyValueStorage, public IKeyValueMappedStorage {
public:
    static constexpr const char* PASSWORD_VALIDATION_KEY = "password_validation";
    static constexpr const char* PASSWORD_VALIDATION_VALUE = "password_accepted";

    // Neither may be null (argument error).
    KeyValueStorageCryptographer(std::shared_ptr<IKeyValueStorage> storage,
                                 std::shared_ptr<const Cryptography::IStringCryptographer> cryptographer,
                                 bool encryptKeysIfPossible);

    void storeValue(const std::string& key, const std::optional<std::string>& value) override;
    void deleteValue(const std::string& key) override;
    // The default comes back as it is, not decrypted, and so does an empty stored value.
    std::optional<std::string> getValue(const std::string& key,
                                        const std::optional<std::string>& defaultValue) override;
    bool hasKey(const std::string& key) override;
    void save() override;
    void deleteAll() override;

    IKeyValueStorage& getKeyValueStorage() override { return *storage; }
    const Cryptography::IStringCryptographer& getCryptographer() const { return *cryptographer; }
    // The key as the wrapped storage holds it.
    std::string getKey(const std::string& key) const;

private:
    void validatePassword();
    void verifyValidationEntry(const std::string& encrypted) const;

    std::shared_ptr<const Cryptography::IStringCryptographer> cryptographer;
    std::shared_ptr<IKeyValueStorage> storage;
    bool encryptKeys = false;
};

} // namespace Varnel::Storage

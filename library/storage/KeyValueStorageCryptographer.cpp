/*
 * Encrypts values on their way into the wrapped storage and decrypts them on the way out, holding
 * no values of its own. Each key passes through getKey first, so storing, reading, deleting and
 * looking up agree on the form in which a key is held. The constructor decides whether keys are
 * encrypted and then checks the password against the wrapped storage, writing the validation entry
 * if needed. Durability is left to the wrapped storage's save.
 */
#include "library/storage/KeyValueStorageCryptographer.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <string_view>
#include <utility>

namespace Varnel::Storage {

namespace {

constexpr std::string_view THROWER = "KeyValueStorageCryptographer";

// The text is part of the stored data: entries already written decrypt to it, so changing the
// constant would make the check refuse storages in use. A change of length stops the build here.
static_assert(std::string_view(KeyValueStorageCryptographer::PASSWORD_VALIDATION_VALUE).size() == 17);

} // namespace

KeyValueStorageCryptographer::KeyValueStorageCryptographer(
    std::shared_ptr<IKeyValueStorage> storage, std::shared_ptr<const Cryptography::IStringCryptographer> cryptographer,
    bool encryptKeysIfPossible)
    : cryptographer(std::move(cryptographer)), storage(std::move(storage)) {
    // The parameters share the members' names and have been moved from by now, so the members must
    // be reached through this->.
    if (!this->storage) {
        Tools::CommonTools::throwStringEmptyOrNullException(THROWER, "storage");
    }
    if (!this->cryptographer) {
        Tools::CommonTools::throwStringEmptyOrNullException(THROWER, "cryptographer");
    }
    // This has to be settled before validatePassword, which looks for its entry through getKey.
    encryptKeys = encryptKeysIfPossible && this->cryptographer->isEncryptEquality();
    validatePassword();
}

std::string KeyValueStorageCryptographer::getKey(const std::string& key) const {
    return encryptKeys && !key.empty() ? cryptographer->encrypt(key) : key;
}

void KeyValueStorageCryptographer::storeValue(const std::string& key, const std::optional<std::string>& value) {
    // Empty text and no value pass unencrypted, though under the same key form as other values.
    // getValue relies on this to return them without calling the cipher.
    if (value && !value->empty()) {
        storage->storeValue(getKey(key), cryptographer->encrypt(*value));
    } else {
        storage->storeValue(getKey(key), value);
    }
}

void KeyValueStorageCryptographer::deleteValue(const std::string& key) {
    storage->deleteValue(getKey(key));
}

std::optional<std::string> KeyValueStorageCryptographer::getValue(const std::string& key,
                                                                  const std::optional<std::string>& defaultValue) {
    std::optional<std::string> stored = storage->getValue(getKey(key), defaultValue);
    // The default was handed down as plain text, so when it comes back it must not go through
    // decrypt.
    if (!stored || stored->empty() || stored == defaultValue) {
        return stored;
    }
    return cryptographer->decrypt(*stored);
}

bool KeyValueStorageCryptographer::hasKey(const std::string& key) {
    return storage->hasKey(getKey(key));
}

void KeyValueStorageCryptographer::save() {
    storage->save();
}

void KeyValueStorageCryptographer::deleteAll() {
    storage->deleteAll();
}

void KeyValueStorageCryptographer::validatePassword() {
    const std::string entryKey = getKey(PASSWORD_VALIDATION_KEY);
    // With plain keys this is the one lookup needed: a wrong password finds the same entry and
    // fails in verifyValidationEntry.
    const std::optional<std::string> entry = storage->getValue(entryKey, std::string());
    if (entry && !entry->empty()) {
        verifyValidationEntry(*entry);
        return;
    }
    // With encrypted keys another password looks under another key and would find nothing: so the
    // entry is also kept under the plain key, and a wrong password is caught there.
    const std::optional<std::string> plainEntry =
        encryptKeys ? storage->getValue(PASSWORD_VALIDATION_KEY, std::string()) : std::nullopt;
    // If this passes, the password fits but the entry under the encrypted key is still missing, as
    // when the storage was first used with plain keys. The code below then adds it and leaves the
    // plain one alone.
    if (plainEntry && !plainEntry->empty()) {
        verifyValidationEntry(*plainEntry);
    }
    // Both become durable with the caller's next save.
    storeValue(PASSWORD_VALIDATION_KEY, std::string(PASSWORD_VALIDATION_VALUE));
    // Goes straight to the wrapped storage, because storeValue would encrypt the key again.
    if (encryptKeys && (!plainEntry || plainEntry->empty())) {
        storage->storeValue(PASSWORD_VALIDATION_KEY, cryptographer->encrypt(PASSWORD_VALIDATION_VALUE));
    }
}

void KeyValueStorageCryptographer::verifyValidationEntry(const std::string& encrypted) const {
    bool accepted = false;
    try {
        // Decrypting with a wrong password can also yield other text without an exception, so the
        // result is compared as well. Exceptions of other types pass through to the caller.
        accepted = cryptographer->decrypt(encrypted) == PASSWORD_VALIDATION_VALUE;
    } catch (const Platform::CryptographicException&) {
        // What a wrong password or another cipher mostly gives: padding that does not check out.
    } catch (const Platform::FormatException&) {
        // Not the text this cipher writes at all.
    }
    if (!accepted) {
        Tools::CommonTools::throwException<Platform::InvalidOperationException>(
            THROWER, "wrong password or cryptographer provided, can't read or modify the storage properly.");
    }
}

} // namespace Varnel::Storage

/*
 * Exercises a storage wrapper that encrypts values, and on request keys, before they reach the
 * storage below. Constructing the wrapper already does work: it writes a validation entry to a new
 * storage, or decrypts the existing one to tell whether password and cipher fit. The tests
 * therefore open several wrappers in turn over one shared in-memory storage and compare its
 * entries before and after. They also cover what passes through unencrypted and which errors come
 * out.
 */
#include "CryptographyTestSupport.h"

#include "library/cryptography/AESStringCryptographer.h"
#include "library/cryptography/RijndaelStringCryptographer.h"
#include "library/cryptography/SimpleStringCipher.h"
#include "library/storage/KeyValueStorageCryptographer.h"
#include "platform/Errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace CryptographyTest;
using namespace Varnel::Cryptography;
using Varnel::Storage::KeyValueStorageCryptographer;

namespace {

constexpr const char* VALIDATION_KEY = KeyValueStorageCryptographer::PASSWORD_VALIDATION_KEY;
constexpr const char* WRONG_PASSWORD = "KeyValueStorageCryptographer: wrong password or cryptographer provided, can't "
                                       "read or modify the storage properly.";

// The storage outlives each wrapper opened on it, so a test can close one and open another over
// the same entries, as a program does on its next start.
struct Fixture : testing::Test {
    std::shared_ptr<MemoryKeyValueStorage> storage = std::make_shared<MemoryKeyValueStorage>();

    // The constructor checks or writes the validation entry, so a call whose result is dropped
    // still has its full effect on the storage, or throws.
    template <class Cipher>
    KeyValueStorageCryptographer open(std::string_view password, bool encryptKeys) {
        return KeyValueStorageCryptographer(storage, std::make_shared<Cipher>(password), encryptKeys);
    }
};

using KeyValueStorageCryptographerTest = Fixture;

} // namespace

TEST_F(KeyValueStorageCryptographerTest, ANewStorageGetsAnEncryptedValidationEntryButIsNotSaved) {
    const AESStringCryptographer aes("pw");
    open<AESStringCryptographer>("pw", true);
    // Under the encrypted key, and under the plain one where another password finds it.
    ASSERT_EQ(storage->entries.size(), 2u);
    // The expected key can be computed here because this cipher gives the same output for the same
    // text each time.
    for (const std::string& key : {aes.encrypt(VALIDATION_KEY), std::string(VALIDATION_KEY)}) {
        ASSERT_TRUE(storage->entries.contains(key)) << key;
        EXPECT_EQ(aes.decrypt(storage->entries.at(key).value()),
                  KeyValueStorageCryptographer::PASSWORD_VALIDATION_VALUE);
    }
    // The entries are written to the storage, but saving them is left to the caller.
    EXPECT_EQ(storage->saves, 0);
    // The same password opens it again without writing anything.
    const auto before = storage->entries;
    // Comparing the whole map shows that the second opening added, removed and rewrote nothing.
    open<AESStringCryptographer>("pw", true);
    EXPECT_EQ(storage->entries, before);
}

TEST_F(KeyValueStorageCryptographerTest, AWrongPasswordIsRefusedOnConstructionAndChangesNothing) {
    // The wrapper is a temporary; its validation entry and the encrypted volume stay behind in the
    // storage.
    open<SimpleStringCipher>("right", false).storeValue("volume", "0.5");
    const auto before = storage->entries;
    // The simple cipher decrypts anything, so a wrong password shows as a wrong validation value.
    EXPECT_THAT([&] { open<SimpleStringCipher>("wrong", false); },
                testing::ThrowsMessage<Platform::InvalidOperationException>(testing::StrEq(WRONG_PASSWORD)));
    EXPECT_EQ(storage->entries, before);

    // A block cipher mostly fails on the padding: that is a wrong password too.
    for (const bool encryptKeys : {false, true}) {
        // Entries left by the previous round belong to another cipher or key mode, so the opening
        // below has to start from an empty storage.
        storage->entries.clear();
        open<AESStringCryptographer>("right", encryptKeys);
        const auto aesBefore = storage->entries;
        EXPECT_THAT([&] { open<AESStringCryptographer>("wrong", encryptKeys); },
                    testing::ThrowsMessage<Platform::InvalidOperationException>(testing::StrEq(WRONG_PASSWORD)));
        // The right password with another cipher is refused with the same message: the validation
        // entry fits the pair of both, not the password alone.
        EXPECT_THAT([&] { open<RijndaelStringCryptographer>("right", encryptKeys); },
                    testing::ThrowsMessage<Platform::InvalidOperationException>(testing::StrEq(WRONG_PASSWORD)));
        EXPECT_EQ(storage->entries, aesBefore);
    }
}

TEST_F(KeyValueStorageCryptographerTest, KeysAreEncryptedOnlyWhenAskedAndTheCipherIsDeterministic) {
    {
        // This cipher uses a fresh salt and IV each time, so an encrypted key could never be
        // looked up again. The wrapper then leaves keys plain even though encryption was asked
        // for, and encrypts only the values.
        auto wrapper = open<RijndaelStringCryptographer>("pw", true);
        wrapper.storeValue("volume", "0.5");
        EXPECT_TRUE(storage->hasKey("volume"));
        EXPECT_TRUE(storage->hasKey(VALIDATION_KEY));
        EXPECT_NE(storage->entries["volume"], "0.5");
        EXPECT_EQ(wrapper.getValue("volume", std::nullopt), "0.5");
    }
    storage->entries.clear();
    {
        auto wrapper = open<AESStringCryptographer>("pw", false);
        wrapper.storeValue("volume", "0.5");
        EXPECT_TRUE(storage->hasKey("volume"));
    }
    storage->entries.clear();
    {
        auto wrapper = open<AESStringCryptographer>("pw", true);
        wrapper.storeValue("volume", "0.5");
        // A separate cipher with the same password gives the key under which the entry must lie,
        // which ties getKey to what storeValue really used.
        const std::string storedKey = AESStringCryptographer("pw").encrypt("volume");
        EXPECT_EQ(wrapper.getKey("volume"), storedKey);
        // The empty key is passed on as it is, not as the encryption of an empty text.
        EXPECT_EQ(wrapper.getKey(""), "");
        EXPECT_FALSE(storage->hasKey("volume"));
        EXPECT_TRUE(storage->hasKey(storedKey));
        EXPECT_TRUE(wrapper.hasKey("volume"));
        EXPECT_EQ(wrapper.getValue("volume", "1"), "0.5");
        // Deleting has to go through the same key encryption as storing, or the entry would stay
        // under its encrypted key.
        wrapper.deleteValue("volume");
        EXPECT_FALSE(wrapper.hasKey("volume"));
        EXPECT_FALSE(storage->hasKey(storedKey));
    }
}

TEST_F(KeyValueStorageCryptographerTest, DefaultsAndEmptyValuesPassUndecrypted) {
    auto wrapper = open<AESStringCryptographer>("pw", true);
    // Not Base64, so decrypting it would raise.
    EXPECT_EQ(wrapper.getValue("absent", "not Base64!"), "not Base64!");
    EXPECT_EQ(wrapper.getValue("absent", std::nullopt), std::nullopt);

    // Neither value is encrypted, so the difference between empty and none survives in the
    // storage. Reading returns the stored value and not the default, because both keys exist.
    wrapper.storeValue("empty", "");
    wrapper.storeValue("none", std::nullopt);
    EXPECT_EQ(storage->entries[wrapper.getKey("empty")], "");
    EXPECT_EQ(storage->entries[wrapper.getKey("none")], std::nullopt);
    EXPECT_EQ(wrapper.getValue("empty", "d"), "");
    EXPECT_EQ(wrapper.getValue("none", "d"), std::nullopt);
}

TEST_F(KeyValueStorageCryptographerTest, AStoredValueThatDoesNotDecryptRaisesAndChangesNothing) {
    auto wrapper = open<AESStringCryptographer>("pw", false);
    // Written past the wrapper, under plain keys since this one doesn't encrypt them.
    storage->entries["broken"] = "not Base64!";
    storage->entries["short"] = "AAAA";
    const auto before = storage->entries;
    EXPECT_THROW(wrapper.getValue("broken", std::nullopt), Platform::FormatException);
    // "AAAA" is valid Base64 for three bytes, less than one AES block, so it passes decoding and
    // fails in the cipher. The error differs from the one for broken Base64, and neither is turned
    // into the wrong password message used on construction.
    EXPECT_THROW(wrapper.getValue("short", std::nullopt), Platform::CryptographicException);
    EXPECT_EQ(storage->entries, before);
}

TEST_F(KeyValueStorageCryptographerTest, SaveDeleteAndTheWrappedStoragePassThrough) {
    auto wrapper = open<AESStringCryptographer>("pw", false);
    wrapper.storeValue("volume", "0.5");
    wrapper.save();
    EXPECT_EQ(storage->saves, 1);
    EXPECT_EQ(&wrapper.getKeyValueStorage(), storage.get());
    EXPECT_TRUE(wrapper.getCryptographer().isEncryptEquality());
    wrapper.deleteAll();
    EXPECT_EQ(storage->deletes, 1);
    // The validation entry goes with the rest; deleteAll doesn't write it anew.
    EXPECT_TRUE(storage->entries.empty());
}

TEST_F(KeyValueStorageCryptographerTest, RefusesAMissingStorageOrCryptographer) {
    EXPECT_THROW(KeyValueStorageCryptographer(nullptr, std::make_shared<AESStringCryptographer>("pw"), false),
                 Platform::ArgumentException);
    EXPECT_THROW(KeyValueStorageCryptographer(storage, nullptr, false), Platform::ArgumentException);
}

TEST_F(KeyValueStorageCryptographerTest, AnEmptyRijndaelPassPhraseFailsWhenTheValidationEntryIsWritten) {
    // Constructing the cipher itself succeeds; the wrapper's first encryption is what throws. The
    // cipher's own message comes through, not the wrong password one, and no half-written entry
    // remains.
    EXPECT_THAT([&] { open<RijndaelStringCryptographer>("", false); },
                testing::ThrowsMessage<Platform::InvalidOperationException>(testing::StrEq("No Passphrase provided")));
    EXPECT_TRUE(storage->entries.empty());
}

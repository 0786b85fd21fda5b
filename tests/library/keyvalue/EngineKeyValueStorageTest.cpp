/*
 * Exercises a key-value storage that keeps its entries in a shared settings store, along with the
 * typed and JSON helpers that work on top of it. Everything is held as text: a helper formats the
 * value, the storage puts its prefix before the key, and reading parses the text again, so bad
 * text is noticed only when it is read. Storages on the same settings store are kept apart by
 * their prefix alone.
 */
#include "library/engine/storage/EngineKeyValueStorage.h"
#include "library/storage/IKeyValueStorageExtension.h"
#include "platform/Errors.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using Varnel::Engine::Storage::EngineKeyValueStorage;
using Varnel::Storage::IKeyValueStorageExtension;
using Json = Varnel::Storage::IKeyValueStorageExtension::Json;

namespace {

class EngineKeyValueStorageTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir{"engine-kv"};
    // Held by pointer so that a test can close the store and reopen the same database. It must
    // stay between dir and storage, because its path comes from the one and the other is built on
    // it.
    std::unique_ptr<Platform::SettingsStore> settings =
        std::make_unique<Platform::SettingsStore>(dir.path() / "settings.db");
    EngineKeyValueStorage storage{"game_preferences", *settings};
};

TEST_F(EngineKeyValueStorageTest, KeysLiveUnderThePrefixedEngineKey) {
    EXPECT_EQ(storage.getKeyPrefix(), "k_v_storage_game_preferences");
    EXPECT_EQ(storage.getKey("version"), "k_v_storage_game_preferences_version");
    storage.storeValue("version", std::string("1"));
    // Reading the settings store directly shows the real key: the prefix, an underscore, then the
    // caller's key.
    EXPECT_EQ(settings->getString("k_v_storage_game_preferences_version"), "1");
    EXPECT_TRUE(storage.hasKey("version"));
    EXPECT_EQ(storage.getValue("version", std::string("0")), "1");
    storage.deleteValue("version");
    EXPECT_FALSE(settings->hasKey("k_v_storage_game_preferences_version"));
    EXPECT_EQ(storage.getValue("version", std::string("0")), "0");
    // A default of nullopt lets a caller tell an absent key from a stored text.
    EXPECT_EQ(storage.getValue("version", std::nullopt), std::nullopt);
}

TEST_F(EngineKeyValueStorageTest, DeleteRemovesThisStorageAndNothingElse) {
    // Both names are chosen to catch a loose prefix match. The neighbour's key
    // k_v_storage_game_preferences2_a starts with this storage's prefix, and the outer storage's
    // key equals that prefix exactly. Only a match that includes the closing underscore spares
    // both.
    EngineKeyValueStorage neighbour{"game_preferences2", *settings};
    EngineKeyValueStorage outer{"game", *settings};
    storage.storeValue("a", std::string("1"));
    storage.storeValue("b", std::string("2"));
    neighbour.storeValue("a", std::string("3"));
    outer.storeValue("preferences", std::string("4")); // k_v_storage_game_preferences, without "_"
    settings->setString("volume", "5");
    storage.deleteAll();
    EXPECT_FALSE(storage.hasKey("a"));
    EXPECT_FALSE(storage.hasKey("b"));
    EXPECT_TRUE(neighbour.hasKey("a"));
    EXPECT_TRUE(outer.hasKey("preferences"));
    EXPECT_TRUE(settings->hasKey("volume"));
}

TEST_F(EngineKeyValueStorageTest, SavedValuesOutliveTheStore) {
    storage.storeValue("music", std::string("-20"));
    storage.save();
    // Closing the first store means the value below can only come from the file. The fixture's
    // storage was built on it and must not be used after this.
    settings.reset();
    Platform::SettingsStore reopened(dir.path() / "settings.db");
    EngineKeyValueStorage again{"game_preferences", reopened};
    EXPECT_EQ(again.getValue("music", std::nullopt), "-20");
}

TEST_F(EngineKeyValueStorageTest, TypedValuesRoundTripAsText) {
    IKeyValueStorageExtension::storeInt(storage, "i", -7);
    // 1 << 40 does not fit in 32 bits, so a helper that narrowed to int would fail here.
    IKeyValueStorageExtension::storeLong(storage, "l", 1LL << 40);
    IKeyValueStorageExtension::storeFloat(storage, "f", -20.5f);
    // 0.1 has no exact binary form, so the text needs enough digits to give back the identical
    // double.
    IKeyValueStorageExtension::storeDouble(storage, "d", 0.1);
    IKeyValueStorageExtension::storeDecimal(storage, "m", 19.99L);
    IKeyValueStorageExtension::storeBool(storage, "b", true);
    EXPECT_EQ(storage.getValue("f", std::nullopt), "-20.5");
    EXPECT_EQ(storage.getValue("b", std::nullopt), "True");
    EXPECT_EQ(IKeyValueStorageExtension::getInt(storage, "i", 0), -7);
    EXPECT_EQ(IKeyValueStorageExtension::getLong(storage, "l", 0), 1LL << 40);
    EXPECT_EQ(IKeyValueStorageExtension::getFloat(storage, "f", 0), -20.5f);
    EXPECT_EQ(IKeyValueStorageExtension::getDouble(storage, "d", 0), 0.1);
    EXPECT_EQ(IKeyValueStorageExtension::getDecimal(storage, "m", 0), 19.99L);
    EXPECT_TRUE(IKeyValueStorageExtension::getBool(storage, "b", false));
    // Absent keys give the default back through its text.
    EXPECT_EQ(IKeyValueStorageExtension::getInt(storage, "none", 5), 5);
    EXPECT_EQ(IKeyValueStorageExtension::getFloat(storage, "none", 0.25f), 0.25f);
    EXPECT_FALSE(IKeyValueStorageExtension::getBool(storage, "none", false));
    storage.storeValue("word", std::string("abc"));
    // The key exists, so its default is not used: text that does not parse throws instead of
    // quietly reading as 0 or false.
    EXPECT_THROW(IKeyValueStorageExtension::getInt(storage, "word", 0), Platform::FormatException);
    EXPECT_THROW(IKeyValueStorageExtension::getBool(storage, "word", false), Platform::FormatException);
}

TEST_F(EngineKeyValueStorageTest, JsonIsStoredCompactAndReadThroughTheLimitedReader) {
    // The inner {"a", "b"} becomes a list, while the outer pairs become an object. The expected
    // text has "type" before "list", so members keep the order they were added in instead of being
    // sorted.
    Json record = {{"type", "x"}, {"list", {"a", "b"}}};
    IKeyValueStorageExtension::storeJson(storage, "r", record);
    EXPECT_EQ(storage.getValue("r", std::nullopt), R"({"type":"x","list":["a","b"]})");
    EXPECT_EQ(IKeyValueStorageExtension::getJson(storage, "r"), record);
    EXPECT_TRUE(IKeyValueStorageExtension::getJson(storage, "absent").is_null());

    storage.storeValue("bad", std::string("{\"type\": "));
    try {
        IKeyValueStorageExtension::getJson(storage, "bad");
        FAIL() << "malformed JSON read";
    } catch (const Platform::FormatException& error) {
        // The message names the key as well as the line, so a bad entry can be found among many.
        EXPECT_NE(std::string(error.what()).find("bad: line 1"), std::string::npos) << error.what();
    }
    // The brackets balance, so this is well-formed JSON; it is refused for its 300 levels of
    // nesting.
    storage.storeValue("deep", std::string(300, '[') + std::string(300, ']'));
    EXPECT_THROW(IKeyValueStorageExtension::getJson(storage, "deep"), Platform::FormatException);

    storage.storeValue("trailing", std::string("{\"a\": \"1\"} tail"));
    EXPECT_THROW(IKeyValueStorageExtension::getJson(storage, "trailing"), Platform::FormatException);
    // With these arguments reading ends at the first complete value, and " tail" is ignored.
    EXPECT_EQ(IKeyValueStorageExtension::getJson(storage, "trailing", 0, false, false), Json({{"a", "1"}}));
}

TEST_F(EngineKeyValueStorageTest, JsonDepthLimitKeepsOrDropsTheLevelsBelow) {
    storage.storeValue("nested", std::string(R"({"a": {"b": {"c": "1"}}, "d": "2"})"));
    // The root is level 1 and the object under "a" level 2, so the object under "b" lies too deep
    // and is kept as its compact text. With a limit of 1 and keeping turned off, the object under
    // "a" becomes null instead. "d" is plain text in the root and is untouched both times.
    EXPECT_EQ(IKeyValueStorageExtension::getJson(storage, "nested", 2, true, true),
              Json::parse(R"({"a": {"b": "{\"c\":\"1\"}"}, "d": "2"})"));
    EXPECT_EQ(IKeyValueStorageExtension::getJson(storage, "nested", 1, false, true),
              Json::parse(R"({"a": null, "d": "2"})"));
}

} // namespace

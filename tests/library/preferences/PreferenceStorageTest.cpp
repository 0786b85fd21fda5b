/*
 * Checks how preferences are kept as JSON records in a key-value storage, read back as the kind
 * each record names, and changed with events raised. The fixture puts the preference storage over
 * a settings database in a temporary directory and logs both events as text, so a test can compare
 * exactly what listeners were told. Changing a value by name works on the stored record, whose own
 * bounds decide whether the value is accepted. An accepted store raises the stored event, but the
 * change event comes only when the value differs.
 */
#include "library/preferences/PreferenceStorage.h"
#include "library/engine/storage/EngineKeyValueStorage.h"
#include "library/preferences/BoolPreference.h"
#include "library/preferences/NumberPreference.h"
#include "library/preferences/SelectablePreference.h"
#include "platform/Errors.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Varnel::Preferences;
using Varnel::Engine::Storage::EngineKeyValueStorage;

namespace {

class PreferenceStorageTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir{"preferences"};
    Platform::SettingsStore settings{dir.path() / "settings.db"};
    // The test keeps its own pointer so that it can write raw records beneath the preference
    // storage, including ones no preference would produce.
    std::shared_ptr<EngineKeyValueStorage> kv = std::make_shared<EngineKeyValueStorage>("prefs", settings);
    PreferenceStorage storage{kv};
    std::vector<std::string> changes;
    std::vector<std::string> stores;
    // Declared last and so destroyed first, before the lists and the storage that the handlers
    // below work with.
    Platform::Connections connections;

    void SetUp() override {
        // A change is logged as name, old and new value, such as "music 0->-20". With no earlier
        // value the old part is empty, as in "zero ->0".
        connections +=
            storage.OnPreferenceChanged.add([this](const Preference& p, const std::string& o, const std::string& n) {
                changes.push_back(p.Name().value_or("") + " " + o + "->" + n);
            });
        connections += storage.OnPreferenceStored.add(
            [this](const Preference& p) { stores.push_back(p.Name().value_or("") + "=" + p.Value().value_or("")); });
    }
    // The bounds are set on a nameless preference, and the name, default and value are given on
    // storing. The stored record ends up with all of them, which later tests rely on.
    void storeVolume(const std::string& name, float value) {
        NumberPreference volume;
        volume.setMinNumber(-80);
        volume.setMaxNumber(20);
        storage.storePreference(volume, name, 0.0f, value);
    }
};

TEST_F(PreferenceStorageTest, AStoredPreferenceComesBackAsItsKindWithItsRules) {
    storeVolume("music", -20);
    std::unique_ptr<NumberPreference> music = storage.getPreference<NumberPreference>("music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Number(), -20.0f);
    EXPECT_EQ(music->MinNumber(), -80.0f);
    // Asking for a kind other than the stored one gives null; the record is not converted.
    EXPECT_EQ(storage.getPreference<BoolPreference>("music"), nullptr);
    // Both temporaries live until the end of the statement, so the second cannot reuse the first
    // one's address and the comparison is sound.
    EXPECT_NE(storage.getPreference("music").get(), storage.getPreference("music").get()) << "a new object each read";
    EXPECT_EQ(storage.getPreference("none"), nullptr);
    EXPECT_TRUE(storage.contains("music"));
    EXPECT_TRUE(storage.contains(*music));
    EXPECT_FALSE(storage.contains("none"));
}

TEST_F(PreferenceStorageTest, ValuesFallBackToTheDefaultAndToNothing) {
    // This has a default but no value, so reading the value gives the default.
    Preference noValue("p", "fallback");
    storage.storePreference(noValue);
    EXPECT_EQ(storage.getPreferenceValue("p"), "fallback");
    EXPECT_EQ(storage.getPreferenceDefaultValue("p"), "fallback");
    EXPECT_EQ(storage.getPreferenceValue("none"), "");
    EXPECT_EQ(storage.getPreferenceDefaultValue("none"), "");
    // An absent preference reads as empty text, which is no number, so this throws where a caller
    // might expect 0.
    EXPECT_THROW(storage.getNumberPreferenceValue("none"), Platform::FormatException);
    storage.storePreference<BoolPreference>("b", false, true);
    EXPECT_TRUE(storage.getBoolPreferenceValue("b"));
}

TEST_F(PreferenceStorageTest, SettingAValueKeepsTheStoredRecordsBoundsAndRaisesAChange) {
    storeVolume("music", 0);
    // The first store already raised a change from nothing to 0, so both logs are emptied before
    // the part under test.
    changes.clear();
    stores.clear();
    storage.setPreferenceValue("music", -20.0f);
    EXPECT_EQ(storage.getNumberPreferenceValue("music"), -20.0f);
    EXPECT_EQ(changes, std::vector<std::string>{"music 0->-20"});
    EXPECT_EQ(stores, std::vector<std::string>{"music=-20"});
    EXPECT_EQ(storage.getPreference<NumberPreference>("music")->MaxNumber(), 20.0f);

    // Out of the stored bounds: refused, nothing stored, nobody told.
    EXPECT_THROW(storage.setPreferenceValue("music", std::string("20.5")), Platform::ArgumentException);
    EXPECT_THROW(storage.setPreferenceValue("music", std::string("abc")), Platform::ArgumentException);
    EXPECT_EQ(storage.getPreferenceValue("music"), "-20");
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(stores.size(), 1u);

    // The same value again is stored but is no change.
    storage.setPreferenceValue("music", std::string("-20"));
    EXPECT_EQ(stores.size(), 2u);
    EXPECT_EQ(changes.size(), 1u);

    storage.setToDefaultValue("music");
    EXPECT_EQ(storage.getPreferenceValue("music"), "0");
}

TEST_F(PreferenceStorageTest, UnknownNamesAreLeftAlone) {
    // Without a record there is no kind or bounds to check against, so both calls do nothing: they
    // neither throw nor create an entry.
    storage.setPreferenceValue("never", std::string("1"));
    storage.setToDefaultValue("never");
    EXPECT_FALSE(storage.contains("never"));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(stores.empty());
}

TEST_F(PreferenceStorageTest, FirstStoresRaiseAChangeOnlyWhenThereIsAValue) {
    // A first store is compared with no value at all, so even "0" is a change. A preference
    // without a value is still stored and reported as stored, but nothing has changed.
    storage.storePreference<Preference>("zero", "", "0");
    EXPECT_EQ(changes, std::vector<std::string>{"zero ->0"});
    changes.clear();
    Preference empty("empty");
    storage.storePreference(empty);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(stores, (std::vector<std::string>{"zero=0", "empty="}));
}

TEST_F(PreferenceStorageTest, StoringWholeReplacesTheRecordOnlyChangingValuesKeepsIt) {
    SelectablePreference quality("quality", {"low", "high"}, "low", "low");
    storage.storePreference(quality);
    Preference plain("quality", "low", "high");
    // With true, only the value is taken over and the stored record stays in charge: "high" passes
    // because it is one of its options, while "ultra" below is refused. With false the whole
    // record is replaced, its options go with it, and "ultra" is accepted.
    storage.storePreference(plain, true);
    auto kept = storage.getPreference<SelectablePreference>("quality");
    ASSERT_TRUE(kept) << "still selectable";
    EXPECT_EQ(kept->Value(), "high");
    Preference other("quality", "low", "ultra");
    EXPECT_THROW(storage.storePreference(other, true), Platform::ArgumentException) << "not one of the options";
    storage.storePreference(other, false);
    EXPECT_EQ(storage.getPreference<SelectablePreference>("quality"), nullptr) << "replaced by a plain record";
    EXPECT_EQ(storage.getPreferenceValue("quality"), "ultra");
}

TEST_F(PreferenceStorageTest, RecordsThatAreNoPreferenceReadAsNone) {
    // The first three are valid JSON but have no type, an unknown type or no object at all, and
    // read as null. The last cannot be parsed, so it throws instead of passing for an absent
    // preference.
    kv->storeValue("untyped", std::string(R"({"name": "untyped", "value": "1"})"));
    kv->storeValue("unknown", std::string(R"({"type": "Varnel.Preferences.Colour"})"));
    kv->storeValue("list", std::string("[1, 2]"));
    kv->storeValue("broken", std::string("{\"type\""));
    EXPECT_EQ(storage.getPreference("untyped"), nullptr);
    EXPECT_EQ(storage.getPreference("unknown"), nullptr);
    EXPECT_EQ(storage.getPreference("list"), nullptr);
    EXPECT_THROW(storage.getPreference("broken"), Platform::FormatException);
}

TEST_F(PreferenceStorageTest, NoIntegrityCheckOnTheSettingsStore) {
    EXPECT_FALSE(storage.isIntegrityViolated());
    EXPECT_EQ(&storage.getKeyValueStorage(), kv.get());
    storeVolume("music", 0);
    storage.deleteAll();
    EXPECT_FALSE(storage.contains("music"));
}

} // namespace

namespace {

// Changing only the value has to parse the old record first, so a broken one makes it throw.
// Replacing the record whole gets past it, and the unreadable old value counts as empty in the
// change event. The single logged change also shows that the failed attempt told nobody.
TEST_F(PreferenceStorageTest, ARecordThatIsNoJsonCanBeReplacedWholeButNotChanged) {
    kv->storeValue("music", std::string("{\"type\""));
    Preference change("music", "0", "-20");
    EXPECT_THROW(storage.storePreference(change, true), Platform::FormatException);
    storage.storePreference(change, false);
    EXPECT_EQ(storage.getPreferenceValue("music"), "-20");
    EXPECT_EQ(changes, std::vector<std::string>{"music ->-20"});
}

} // namespace

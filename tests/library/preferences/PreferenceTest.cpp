/*
 * Checks the JSON-backed preference classes on their own, without a storage. Values live as texts
 * in a JSON object, and the typed accessors of each kind translate to and from them, so -20.0f is
 * held as "-20". Setters check a value by the rules of the kind before it is written. create()
 * picks the class from the record's type field, while convert() puts another class over the same
 * object.
 */
#include "library/preferences/BoolPreference.h"
#include "library/preferences/NumberPreference.h"
#include "library/preferences/SelectablePreference.h"
#include "library/storage/json/JsonMapped.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Varnel::Preferences;
using Varnel::Storage::Json::JsonableExtension;
using Varnel::Storage::Json::JsonMapped;

namespace {

// Each call parses into a new object, so no two tests share a record. The text may also be a list,
// which create() has to cope with.
std::shared_ptr<JsonObject> record(const char* text) {
    return std::make_shared<JsonObject>(JsonObject::parse(text));
}

TEST(JsonMappedTest, FieldsAreTextsOrListsOfTexts) {
    JsonMapped mapped;
    EXPECT_TRUE(mapped.getJson().is_object());
    mapped.setStringField("a", std::string("1"));
    EXPECT_TRUE(mapped.hasField("a"));
    EXPECT_EQ(mapped.getStringField("a"), "1");
    // Setting an empty text removes the field, and an empty list does the same below, so empty and
    // absent cannot be told apart afterwards.
    mapped.setStringField("a", std::string());
    EXPECT_FALSE(mapped.hasField("a"));
    mapped.setStringArrayField("list", std::vector<std::string>{"x", "y"});
    EXPECT_EQ(mapped.ToString(), R"({"list":["x","y"]})");
    mapped.setStringArrayField("list", std::vector<std::string>{});
    EXPECT_FALSE(mapped.hasField("list"));

    // A loaded record has not passed through the setters, so it can hold shapes they would not
    // write. Those read as missing and do not throw.
    mapped.loadFromJson(record(R"({"empty": [], "number": 5, "notList": "x"})"));
    EXPECT_EQ(mapped.getStringArrayField("empty"), std::nullopt);
    EXPECT_EQ(mapped.getStringArrayField("notList"), std::nullopt);
    EXPECT_EQ(mapped.getStringArrayField("missing"), std::nullopt);
    EXPECT_EQ(mapped.getStringField("number"), std::nullopt) << "a hand-edited number is no text";
}

TEST(JsonMappedTest, ConvertSharesTheObject) {
    Preference source("volume", "0", "-20");
    std::unique_ptr<NumberPreference> number = JsonableExtension::convert<NumberPreference>(source);
    EXPECT_EQ(number->toJson(), source.toJson());
    EXPECT_EQ(number->Number(), -20.0f);
    // Writing through the converted object shows up in the source, so a caller who needs an
    // independent copy cannot use convert() for it.
    number->setNumber(-10.0f);
    EXPECT_EQ(source.Value(), "-10");
}

TEST(PreferenceTest, ARecordNamesItsClassAndOmitsEmptyMembers) {
    EXPECT_EQ(Preference().ToString(), R"({"type":"Varnel.Preferences.Preference"})");
    NumberPreference volume("music_volume_key", 0.0f, -20.0f, -80.0f, 20.0f);
    // Both sides are parsed before comparing, so the order of the members does not matter.
    EXPECT_EQ(nlohmann::json::parse(volume.ToString()),
              nlohmann::json::parse(R"({"type": "Varnel.Preferences.NumberPreference", "name": "music_volume_key",
                                    "value": "-20", "default_value": "0", "min_value": "-80", "max_value": "20"})"));
    EXPECT_EQ(BoolPreference("aa", false, true).Value(), "True");
    // The third argument is the default, not the value, hence no value but a default below.
    SelectablePreference quality("quality", {"low", "high"}, "low");
    EXPECT_EQ(quality.getJson()["options"], JsonObject::parse(R"(["low", "high"])"));
    EXPECT_FALSE(quality.HasValue());
    EXPECT_TRUE(quality.HasDefaultValue());
}

TEST(PreferenceTest, EachKindChecksItsValues) {
    NumberPreference volume("volume", 0.0f, 0.0f, -80.0f, 20.0f);
    // Both bounds are themselves allowed: 20 and -80 pass, while 20.5 and -80.1 fail.
    for (const char* ok : {"20", "-80", "0", "-20.5"}) {
        EXPECT_TRUE(volume.isValidValue(std::string(ok))) << ok;
    }
    // NaN compares false with every number, so a check that only looked for values below the
    // minimum or above the maximum would let it through.
    for (const char* bad : {"20.5", "-80.1", "abc", "", "NaN", "1e39"}) {
        EXPECT_FALSE(volume.isValidValue(std::string(bad))) << bad;
    }
    EXPECT_FALSE(volume.isValidValue(std::nullopt));
    NumberPreference unbounded("n");
    // Missing bounds read as the lowest and highest finite float, so any finite float lies within
    // them.
    EXPECT_EQ(unbounded.MinNumber(), -3.4028235e38f);
    EXPECT_EQ(unbounded.MaxNumber(), 3.4028235e38f);
    EXPECT_EQ(unbounded.Number(), 0.0f) << "no value reads as 0";

    BoolPreference flag("flag");
    EXPECT_TRUE(flag.isValidValue(std::string("True")));
    // Case matters, because "True" is the exact text a true flag is written as.
    EXPECT_FALSE(flag.isValidValue(std::string("true")));
    SelectablePreference choice("c", {"a", "b"});
    EXPECT_TRUE(choice.isValidValue(std::string("b")));
    EXPECT_FALSE(choice.isValidValue(std::string("c")));
    EXPECT_TRUE(Preference("p").isValidValue(std::string("anything")));
}

TEST(PreferenceTest, SettingAnInvalidValueRaisesAndKeepsTheOldOne) {
    NumberPreference volume("music_volume_key", 0.0f, -20.0f, -80.0f, 20.0f);
    try {
        volume.setValue(std::string("30"));
        FAIL() << "30 accepted";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "NumberPreference: 30 is not a valid value for preference (music_volume_key) of "
                                   "type: Varnel.Preferences.NumberPreference");
    }
    // The check comes before the write, so a refused value leaves the old one in place.
    EXPECT_EQ(volume.Value(), "-20");
    EXPECT_THROW(volume.setDefaultValue(std::string("x")), Platform::ArgumentException);
    EXPECT_EQ(volume.DefaultValue(), "0");
}

TEST(PreferenceTest, EqualityIsNameValueAndDefaultAcrossClasses) {
    // The float arguments of the number become the texts "0" and "-20", the same as those given to
    // the plain preference. Equal objects must also hash alike, even when their classes differ.
    Preference text("music", "0", "-20");
    NumberPreference number("music", 0.0f, -20.0f);
    EXPECT_TRUE(text == number);
    EXPECT_EQ(text.GetHashCode(), number.GetHashCode());
    EXPECT_FALSE(text == Preference("music", "0"));
    EXPECT_FALSE(Preference("a") == Preference("b"));
    EXPECT_NE(Preference().GetHashCode(), Preference().GetHashCode()) << "nameless ones by identity";

    SelectablePreference ab("q", {"a", "b"}, "a");
    // Options compare without regard to order. The next two cases have a different member and a
    // missing one, so neither an equal count nor a one-way search is enough.
    EXPECT_TRUE(ab == SelectablePreference("q", {"b", "a"}, "a"));
    EXPECT_FALSE(ab == SelectablePreference("q", {"a", "c"}, "a"));
    EXPECT_FALSE(ab == SelectablePreference("q", {"a"}, "a"));
}

TEST(PreferenceTest, CreateMakesTheClassTheRecordNames) {
    auto made = Preference::create(record(R"({"type": "Varnel.Preferences.NumberPreference", "name": "v",
                                              "value": "5", "min_value": "0", "max_value": "10"})"));
    ASSERT_TRUE(made);
    auto* number = dynamic_cast<NumberPreference*>(made.get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->MaxNumber(), 10.0f);
    // 11 is refused because the bounds came from the record, 0 to 10.
    EXPECT_FALSE(number->isValidValue(std::string("11")));

    EXPECT_EQ(Preference::create(record(R"({"name": "v"})")), nullptr);
    EXPECT_EQ(Preference::create(record(R"({"type": "Varnel.Preferences.Colour"})")), nullptr);
    EXPECT_EQ(Preference::create(record(R"(["not", "an", "object"])")), nullptr);
    // A type that is not text counts as no type.
    EXPECT_FALSE(Preference::isPreferenceTypeFromJsonAvailable(JsonObject::parse(R"({"type": 5})")));
    EXPECT_EQ(Preference::create<BoolPreference>(record(R"({"type": "Varnel.Preferences.NumberPreference"})")),
              nullptr);

    // Passing true accepts a record of another class and puts the requested one over it. The old
    // type name is dropped, so the record no longer claims to be a plain preference.
    auto replaced = Preference::create<BoolPreference>(
        record(R"({"type": "Varnel.Preferences.Preference", "name": "b", "value": "True"})"), true);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->Bool());
    EXPECT_FALSE(replaced->hasField("type"));
}

} // namespace

/*
 * Runs the settings component inside an engine and checks that volumes and anti-aliasing reach the
 * audio mixer and the quality settings, and that they last in the saved settings. A change goes
 * through the component both to a stored text record and to the live value. A restart drops the
 * engine and the saves, opens them on the same folder and lets the component read its records
 * back. Tests of damaged records write the raw text first and restart afterwards, since the
 * records are read when the settings start.
 */
#include "flow/GameSettings.h"
#include "library/engine/storage/EngineKeyValueStorage.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/serialization/Json.h"
#include "platform/store/Saves.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Tessaro::GameSettings;
using Json = Platform::Serialization::Json;

// A stored key is this text followed by the setting's name, as in
// k_v_storage_game_preferences_version.
constexpr const char* Prefix = "k_v_storage_game_preferences_";

// One run of the game on a data folder: the saves, an engine whose audio has the game's three exposed
// volumes (starting away from the defaults, so applying them shows), and a menu scene holding the
// settings. Closing and opening again is a restart on the same folder.
class GameSettingsTest : public ::testing::Test {
protected:
    TestSupport::TempDir dir{"settings"};
    std::unique_ptr<Platform::Saves> saves;
    std::unique_ptr<Platform::Engine> engine;
    // Shared with the component, so the tests can read the values it applied. Each open() replaces
    // it with a new mixer, and nothing set on the old one carries over.
    std::shared_ptr<Platform::AudioMixer> mixer;

    void SetUp() override { open(); }
    void TearDown() override { close(); }

    void openSavesOnly() { saves = std::make_unique<Platform::Saves>(dir.path()); }
    void open() {
        // The saves must be open before the engine loads the scene, because the settings read
        // their records from them.
        if (!saves) {
            openSavesOnly();
        }
        engine = std::make_unique<Platform::Engine>();
        mixer = Platform::AudioMixer::parse(Json::parse(R"({"format": 1,
            "groups": [{"name": "Master", "volume": -5}, {"name": "Music", "parent": "Master", "volume": -5},
                       {"name": "SoundFX", "parent": "Master", "volume": -5}],
            "parameters": [{"name": "master_volume_key", "group": "Master"},
                           {"name": "music_volume_key", "group": "Music"},
                           {"name": "soundfx_volume_key", "group": "SoundFX"}]})"),
                                            "Mixer", "Mixer.json");
        // 8 is neither the level for off, 0, nor the one for on, 2, so either being applied shows.
        engine->application().quality().setAntiAliasing(8);
        // The callback runs for each load of the scene, so every load gets a new settings object,
        // tied to the mixer that is current then.
        engine->scenes().registerScene("Menu", [this](Platform::Scene& scene) {
            scene.createObject("Settings").addComponent<GameSettings>().audioMixer = mixer;
        });
        engine->scenes().loadScene("Menu");
        // One frame is run so that the loaded scene is in place before a test touches the
        // settings.
        engine->runFrame(1.0f / 60.0f);
    }
    void close() {
        // The reverse of opening: the engine and its scene go before the saves they use.
        engine.reset();
        saves.reset();
    }
    void restart() {
        close();
        open();
    }
    // Looked up on each call, because a restart or a scene load replaces the component.
    GameSettings& settings() { return *GameSettings::getInstance(); }
    float parameter(const std::string& name) {
        // 1000 lies far outside the range of -80 to 20, so a failed read cannot pass for a volume.
        float value = 1000;
        EXPECT_TRUE(mixer->getFloat(name, value)) << name;
        return value;
    }
    int antiAliasing() { return engine->application().quality().antiAliasing(); }
    std::string record(const std::string& key) { return saves->settings().getString(Prefix + key); }
    // Writes past the component and its checks, which is how the tests plant damaged records. The
    // component takes no notice until the settings start again.
    void writeRecord(const std::string& key, const std::string& text) {
        saves->settings().setString(Prefix + key, text);
    }
};

TEST_F(GameSettingsTest, TheFirstRunCreatesEveryRecordWithItsDefaultAndAppliesIt) {
    // Both sides are parsed, so spacing does not matter. Numbers and booleans are held as text
    // inside the record, and the version has no bounds, unlike the volumes.
    EXPECT_EQ(Json::parse(record("version")),
              Json::parse(R"({"type":"Varnel.Preferences.NumberPreference","name":"version","value":"1",
                              "default_value":"1"})"));
    EXPECT_EQ(nlohmann::json::parse(record("master_volume_key")),
              nlohmann::json::parse(R"({"type":"Varnel.Preferences.NumberPreference","name":"master_volume_key",
                                        "value":"0","default_value":"0","min_value":"-80","max_value":"20"})"));
    EXPECT_EQ(nlohmann::json::parse(record("anti_aliasing_key")),
              nlohmann::json::parse(R"({"type":"Varnel.Preferences.BoolPreference","name":"anti_aliasing_key",
                                        "value":"False","default_value":"False"})"));
    for (const char* key : {"master_volume_key", "music_volume_key", "soundfx_volume_key"}) {
        // The mixer began at -5, so 0 here means the default was really applied.
        EXPECT_EQ(parameter(key), 0.0f) << key;
        EXPECT_EQ(settings().getSetting(key), "0");
    }
    EXPECT_EQ(antiAliasing(), 0);
    EXPECT_EQ(settings().getSetting("version"), "1");
    // An unknown name yields empty text, not an exception.
    EXPECT_EQ(settings().getSetting("unknown"), "");
}

TEST_F(GameSettingsTest, AChangedVolumeIsAppliedAtOnceAndAgainAfterARestart) {
    // The typed setter and the text setter are both used, since both have to store the value and
    // apply it.
    settings().setMusicVolume(-20.0f);
    EXPECT_EQ(parameter("music_volume_key"), -20.0f);
    settings().setSetting("soundfx_volume_key", "-7.5");
    settings().setAntialiasing(true);
    EXPECT_EQ(antiAliasing(), GameSettings::ANTI_ALIASING_ENABLED_LEVEL);
    restart();
    // The mixer is new and stands at -5 after the restart, so -20 can only have come from the
    // stored record.
    EXPECT_EQ(parameter("music_volume_key"), -20.0f);
    EXPECT_EQ(parameter("soundfx_volume_key"), -7.5f);
    EXPECT_EQ(parameter("master_volume_key"), 0.0f);
    EXPECT_EQ(settings().getMusicVolume(), -20.0f);
    EXPECT_TRUE(settings().getAntialiasing());
    // The literal fixes the value of the constant compared above.
    EXPECT_EQ(antiAliasing(), 2);
    settings().setAntialiasing(false);
    EXPECT_EQ(antiAliasing(), 0);
}

TEST_F(GameSettingsTest, ABadVolumeIsRefusedAndChangesNothing) {
    // A value other than the default, so that a refusal which reset the volume to 0 would be
    // noticed.
    settings().setMasterVolume(-10.0f);
    // The first two lie just outside -80 to 20. NaN needs its own case because it compares false
    // with both bounds, so a check for "too low or too high" would let it through.
    for (const char* bad : {"20.5", "-81", "loud", "NaN", ""}) {
        EXPECT_THROW(settings().setSetting("master_volume_key", bad), Platform::ArgumentException) << bad;
    }
    EXPECT_THROW(settings().setMasterVolume(21.0f), Platform::ArgumentException);
    EXPECT_EQ(parameter("master_volume_key"), -10.0f);
    EXPECT_EQ(settings().getSetting("master_volume_key"), "-10");
    EXPECT_THROW(settings().setSetting("anti_aliasing_key", "yes"), Platform::ArgumentException);
    settings().setSetting("unknown_key", "1"); // nothing to change
    // The unknown name is ignored without an exception and leaves no record behind.
    EXPECT_FALSE(saves->settings().hasKey(std::string(Prefix) + "unknown_key"));
}

TEST_F(GameSettingsTest, DefaultsComeBackAndAreApplied) {
    settings().setMasterVolume(-30.0f);
    settings().setMusicVolume(10.0f);
    settings().setAntialiasing(true);
    // Checked without a restart: the defaults have to reach the mixer and the quality settings
    // within this call.
    settings().setToDefaultSetting();
    for (const char* key : {"master_volume_key", "music_volume_key", "soundfx_volume_key"}) {
        EXPECT_EQ(parameter(key), 0.0f) << key;
        EXPECT_EQ(settings().getSetting(key), "0") << key;
    }
    EXPECT_FALSE(settings().getAntialiasing());
    EXPECT_EQ(antiAliasing(), 0);
}

TEST_F(GameSettingsTest, AVersionBelowOneResetsEverySetting) {
    settings().setMusicVolume(-20.0f);
    // The music record is left valid, so only the version, 0.5 being below 1, can be why its
    // volume returns to 0.
    writeRecord("version", R"({"type":"Varnel.Preferences.NumberPreference","name":"version","value":"0.5",
                               "default_value":"1"})");
    restart();
    EXPECT_EQ(parameter("music_volume_key"), 0.0f);
    // The version is written back as 1; left at 0.5 it would bring the reset on again at the next
    // start.
    EXPECT_EQ(settings().getSetting("version"), "1");
}

TEST_F(GameSettingsTest, AnUnusableRecordFallsBackToItsDefaultWithOneWarningAndTheOthersStay) {
    struct Case {
        const char* key;
        const char* text;
        const char* why;
    };
    // Each row is rejected for a different reason, given in its third field. The value 30 fits the
    // maximum of 40 in its own record, but that maximum is not the setting's 20, so bounds read
    // from a record are not relied on.
    const Case cases[] = {
        {"music_volume_key", "{\"type\": \"Varnel.Prefer", "not a readable record"},
        {"music_volume_key", "[]", "not a preference record"},
        {"music_volume_key", R"({"type":"Varnel.Preferences.BoolPreference","name":"music_volume_key",
                                 "value":"True","default_value":"False"})",
         "a Varnel.Preferences.BoolPreference record"},
        {"music_volume_key", R"({"type":"Varnel.Preferences.NumberPreference","name":"music_volume_key",
                                 "value":"300","default_value":"0","min_value":"-80","max_value":"20"})",
         "its value \"300\" is out of range"},
        {"music_volume_key", R"({"type":"Varnel.Preferences.NumberPreference","name":"music_volume_key",
                                 "value":"30","default_value":"0","min_value":"-80","max_value":"40"})",
         "its bounds are not the setting's"},
        {"music_volume_key", R"({"type":"Varnel.Preferences.NumberPreference","name":"music_volume_key",
                                 "value":-20,"default_value":"0","min_value":"-80","max_value":"20"})",
         "its \"value\" is not text"},
        {"anti_aliasing_key", R"({"type":"Varnel.Preferences.BoolPreference","name":"anti_aliasing_key",
                                  "value":"maybe","default_value":"False"})",
         "its value \"maybe\" is out of range"},
        {"version", "1", "not a preference record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.text);
        // Set anew on each pass as a witness: it must still be -12 after the other record is
        // repaired. In the version row this also shows that an unreadable version does not reset
        // everything, as a version below 1 does.
        settings().setMasterVolume(-12.0f);
        writeRecord(c.key, c.text);
        {
            // The capture starts before the restart because the warning is logged while the
            // settings start.
            TestSupport::LogCapture log;
            restart();
            EXPECT_EQ(log.count("Game settings:"), 1);
            EXPECT_NE(log.lineWith({std::string(Prefix) + c.key, c.why, "set back to its default"}), "")
                << (log.lines().empty() ? "" : log.lines().back());
        }
        EXPECT_EQ(parameter("master_volume_key"), -12.0f) << "the other settings are kept";
        if (std::string(c.key) == "music_volume_key") {
            EXPECT_EQ(parameter("music_volume_key"), 0.0f);
        }
        // The expected text is the default of the damaged setting: False for anti-aliasing, 1 for
        // the version and 0 for the volume.
        EXPECT_EQ(settings().getSetting(c.key), std::string(c.key) == "anti_aliasing_key" ? "False"
                                                : c.key == std::string("version")         ? "1"
                                                                                          : "0");
        // Repaired for good: the next start says nothing.
        TestSupport::LogCapture quiet;
        restart();
        EXPECT_EQ(quiet.count("Game settings:"), 0);
    }
}

TEST_F(GameSettingsTest, AMissingRecordBesideTheVersionIsRecreated) {
    settings().setMusicVolume(-20.0f);
    // The version record stays, so this is not taken for a first run: the loss is logged and only
    // this one record is made again.
    saves->settings().deleteKey(std::string(Prefix) + "soundfx_volume_key");
    TestSupport::LogCapture log;
    restart();
    EXPECT_NE(log.lineWith({"soundfx_volume_key", "missing"}), "");
    EXPECT_EQ(parameter("soundfx_volume_key"), 0.0f);
    EXPECT_EQ(parameter("music_volume_key"), -20.0f);
}

TEST_F(GameSettingsTest, ASceneLoadInitialisesTheNewScenesSettingsFromTheStore) {
    settings().setMusicVolume(-20.0f);
    GameSettings* first = &settings();
    // Moves the mixer without telling the settings. The same mixer lives on through the scene
    // load, so a return to -20 shows that the new component applied the stored value.
    mixer->setFloat("music_volume_key", 5.0f);
    engine->scenes().loadScene("Menu");
    engine->runFrame(1.0f / 60.0f);
    // The old pointer serves only for comparing addresses; it must not be dereferenced after the
    // load.
    EXPECT_NE(&settings(), first);
    EXPECT_EQ(parameter("music_volume_key"), -20.0f);
}

} // namespace

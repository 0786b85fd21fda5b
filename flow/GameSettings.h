#pragma once

#include "library/engine/BehaviourBase.h"
#include "library/preferences/PreferenceStorage.h"
#include "library/storage/ISaveable.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/audio/AudioMixer.h"
#include "platform/serialization/Describe.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Varnel::Engine::Storage {
class EngineKeyValueStorage;
}

namespace Tessaro {

// The player's settings (anti-aliasing and three volumes) as preferences in the engine's settings
// store, applied to the mixer and the quality settings whenever one is stored, and made durable when
// the application pauses or quits.
//
// Bad records: a stored record that is not JSON, is of another kind, or holds a value or default
// its setting cannot take is set back to its default at start-up, with one warning naming the key
// and why; the game always starts. Bad values from menus (a volume outside -80 to 20, a non-number)
// raise the preference's ArgumentException and change nothing.
class GameSettings : public BehaviourBase, public Varnel::Storage::ISaveable {
public:
    static constexpr const char* STORAGE_NAME = "game_preferences";
    static constexpr float VERSION = 1.0f;
    static constexpr const char* VERSION_KEY = "version";
    static constexpr const char* ANTI_ALIASING_KEY = "anti_aliasing_key";
    static constexpr const char* MASTER_VOLUME_KEY = "master_volume_key";
    static constexpr const char* MUSIC_VOLUME_KEY = "music_volume_key";
    static constexpr const char* SOUNDFX_VOLUME_KEY = "soundfx_volume_key";
    static constexpr int ANTI_ALIASING_ENABLED_LEVEL = 2;
    static const std::array<std::string, 4> KEYS;

    static void describe(Platform::Serialization::TypeBuilder<GameSettings>& type);

    std::shared_ptr<Platform::AudioMixer> audioMixer;
    std::unique_ptr<Varnel::Preferences::PreferenceStorage> storage;

    // The settings of the loaded scenes, initialised on first use and again once its scene is gone;
    // nullptr when no loaded scene has one.
    static GameSettings* getInstance();

    std::string getSetting(const std::string& key);
    void setSetting(const std::string& key, const std::string& value);
    bool getAntialiasing();
    void setAntialiasing(bool enabled);
    float getMasterVolume();
    void setMasterVolume(float decibels);
    float getMusicVolume();
    void setMusicVolume(float decibels);
    float getSoundFXVolume();
    void setSoundFXVolume(float decibels);
    void setToDefaultSetting();
    void save() override;

    void onPreferenceChanged(const Varnel::Preferences::Preference& preference, const std::string& oldValue,
                             const std::string& newValue);
    void onPreferenceStored(const Varnel::Preferences::Preference& preference);

protected:
    void onCreate() override;
    void onApplicationPaused(bool paused) override;
    void onApplicationQuit() override;

private:
    static Platform::Ref<GameSettings> INSTANCE;

    void initialize();
    void initializeStorage(bool soft);
    // Sets each unusable record back to its default, saying why.
    void repairStoredRecords();
    std::optional<std::string> whyUnusable(const std::string& key, const Varnel::Preferences::Preference& expected);
    static std::unique_ptr<Varnel::Preferences::Preference> defaultPreference(const std::string& key);

    // The engine storage under `storage`, for naming the keys a warning is about.
    Varnel::Engine::Storage::EngineKeyValueStorage* settingsStore_ = nullptr;
    Platform::Connections connections_;
};

} // namespace Tessaro

/*
 * Keeps the player's settings as preference records and passes them on to the audio mixer and the
 * quality settings. getInstance() finds the object in the loaded scenes and initialises it: that
 * opens the storage, connects the handlers, repairs or resets the records and writes each setting
 * back. The setters only write to the storage; onPreferenceStored() is where a value takes effect.
 * The getters and setters use the storage unchecked, so they need an object that has been
 * initialised.
 */
#include "flow/GameSettings.h"

#include "library/engine/storage/EngineKeyValueStorage.h"
#include "library/preferences/BoolPreference.h"
#include "library/preferences/NumberPreference.h"
#include "library/storage/IKeyValueStorageExtension.h"
#include "library/tools/NumberText.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/audio/AudioCodecs.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro {

using Varnel::Preferences::BoolPreference;
using Varnel::Preferences::NumberPreference;
using Varnel::Preferences::Preference;
using Varnel::Preferences::PreferenceStorage;

namespace {

// Decibels. These become the bounds of each volume record, and whyUnusable() refuses a record with
// other bounds, so changing either number sets stored volumes back to the default at the next
// start.
constexpr float MIN_VOLUME = -80.0f;
constexpr float MAX_VOLUME = 20.0f;

bool isVolumeKey(const std::string& key) {
    return key == GameSettings::MASTER_VOLUME_KEY || key == GameSettings::MUSIC_VOLUME_KEY ||
           key == GameSettings::SOUNDFX_VOLUME_KEY;
}

// Every record the settings keep, in the order they are made: the version, then the settings.
std::vector<std::string> storedKeys() {
    std::vector<std::string> keys{GameSettings::VERSION_KEY};
    keys.insert(keys.end(), GameSettings::KEYS.begin(), GameSettings::KEYS.end());
    return keys;
}

} // namespace

// The version is left out, so that re-applying the settings or resetting them to defaults does not
// touch it.
const std::array<std::string, 4> GameSettings::KEYS = {ANTI_ALIASING_KEY, MASTER_VOLUME_KEY, MUSIC_VOLUME_KEY,
                                                       SOUNDFX_VOLUME_KEY};

Platform::Ref<GameSettings> GameSettings::INSTANCE;

void GameSettings::describe(Platform::Serialization::TypeBuilder<GameSettings>& type) {
    type.field("audioMixer", &GameSettings::audioMixer)
        .operation("setAntialiasing", &GameSettings::setAntialiasing)
        .operation("setMasterVolume", &GameSettings::setMasterVolume)
        .operation("setMusicVolume", &GameSettings::setMusicVolume)
        .operation("setSoundFXVolume", &GameSettings::setSoundFXVolume)
        .operation("setToDefaultSetting", &GameSettings::setToDefaultSetting)
        .operation("save", &GameSettings::save);
}

GameSettings* GameSettings::getInstance() {
    if (GameSettings* kept = INSTANCE.get()) {
        return kept;
    }
    GameSettings* found = Platform::engine().findObjectOfType<GameSettings>(true);
    if (found == nullptr) {
        return nullptr;
    }
    // Kept before initialize() runs, so a getInstance() call made meanwhile returns this object
    // instead of initialising it again.
    INSTANCE = Platform::Ref<GameSettings>(found);
    found->initialize();
    return found;
}

void GameSettings::onCreate() {
    // If another object is already the kept one, this one stays uninitialised, with no storage;
    // save() allows for that.
    getInstance();
}

void GameSettings::onApplicationPaused(bool paused) {
    if (paused) {
        save();
    }
}

void GameSettings::onApplicationQuit() {
    save();
}

void GameSettings::initialize() {
    auto settingsStore = std::make_shared<Varnel::Engine::Storage::EngineKeyValueStorage>(STORAGE_NAME);
    // Taken before the pointer is moved away; the storage made on the next line is given the
    // object to hold.
    settingsStore_ = settingsStore.get();
    storage = std::make_unique<PreferenceStorage>(std::move(settingsStore));
    connections_.disconnectAll();
    connections_ += storage->OnPreferenceChanged.add(
        *this, [this](const Preference& preference, const std::string& oldValue, const std::string& newValue) {
            onPreferenceChanged(preference, oldValue, newValue);
        });
    // Connected before the writes below, since this handler is what applies them.
    connections_ += storage->OnPreferenceStored.add(
        *this, [this](const Preference& preference) { onPreferenceStored(preference); });

    // A storage without a version gets the defaults below with no warnings. Otherwise repair comes
    // first, so that the version read next is a number. An unreadable version becomes the current
    // one and the good settings survive; a readable lower one, say 0.5, resets them all.
    if (storage->contains(VERSION_KEY)) {
        repairStoredRecords();
    }
    if (!storage->contains(VERSION_KEY) || storage->getNumberPreferenceValue(VERSION_KEY) < VERSION) {
        initializeStorage(false);
    }
    // The values stay the same: each is written back so that the stored event brings the mixer and
    // the quality settings into line with it.
    for (const std::string& key : KEYS) {
        setSetting(key, getSetting(key));
    }
}

void GameSettings::initializeStorage(bool soft) {
    for (const std::string& key : storedKeys()) {
        storage->storePreference(*defaultPreference(key), soft);
    }
    save();
}

// Makes both the record to write and the model that whyUnusable() measures a stored one against.
// Any key other than the version and anti-aliasing becomes a volume, so a setting of another kind
// needs its own branch.
std::unique_ptr<Preference> GameSettings::defaultPreference(const std::string& key) {
    std::unique_ptr<Preference> preference;
    std::string value;
    if (key == VERSION_KEY) {
        preference = std::make_unique<NumberPreference>();
        value = Varnel::Tools::NumberText::format(VERSION);
    } else if (key == ANTI_ALIASING_KEY) {
        preference = std::make_unique<BoolPreference>();
        value = Varnel::Tools::NumberText::format(false);
    } else {
        auto volume = std::make_unique<NumberPreference>();
        volume->setMinNumber(MIN_VOLUME);
        volume->setMaxNumber(MAX_VOLUME);
        preference = std::move(volume);
        value = Varnel::Tools::NumberText::format(0.0f);
    }
    // Name, value, default: the order a stored record has always had its members in.
    preference->setName(key);
    preference->setValue(value);
    preference->setDefaultValue(value);
    return preference;
}

// Gives the reason in words, or nothing when the record can be used. The checks build on each
// other: first that it is readable, then that its members are text, then its kind and name, and
// only then its bounds and values.
std::optional<std::string> GameSettings::whyUnusable(const std::string& key, const Preference& expected) {
    std::unique_ptr<Preference> stored;
    try {
        stored = storage->getPreference(key);
    } catch (const Platform::FormatException& error) {
        // The reader's message starts with the key it was given; the warning names the engine key.
        std::string why = error.what();
        if (why.starts_with(key + ": ")) {
            why.erase(0, key.size() + 2);
        }
        return "not a readable record (" + why + ")";
    }
    if (!stored) {
        return storage->contains(key) ? std::optional<std::string>("not a preference record")
                                      : std::optional<std::string>("missing");
    }
    const auto& json = stored->getJson();
    for (const char* member :
         {Preference::TYPE_KEY, Preference::NAME_KEY, Preference::VALUE_KEY, Preference::DEFAULT_VALUE_KEY,
          NumberPreference::MIN_VALUE_KEY, NumberPreference::MAX_VALUE_KEY}) {
        // An absent member passes here; a missing type or name is caught by the comparisons below.
        if (json.contains(member) && !json[member].is_string()) {
            return "its \"" + std::string(member) + "\" is not text";
        }
    }
    if (stored->TypeName() != expected.TypeName()) {
        return "a " + stored->TypeName().value_or("") + " record, not a " + expected.TypeName().value_or("");
    }
    if (stored->Name() != key) {
        return "it names another preference (\"" + stored->Name().value_or("") + "\")";
    }
    for (const char* bound : {NumberPreference::MIN_VALUE_KEY, NumberPreference::MAX_VALUE_KEY}) {
        // A setting without bounds expects none, so a version record that has one is refused.
        if (stored->getStringField(bound) != expected.getStringField(bound)) {
            return "its bounds are not the setting's";
        }
    }
    if (!expected.isValidValue(stored->DefaultValue())) {
        return "its default \"" + stored->DefaultValue().value_or("") + "\" is out of range";
    }
    // A record without a value is fine, as its default then applies. With bounds of -80 and 20, a
    // volume of 25 is refused.
    if (stored->HasValue() && !expected.isValidValue(stored->Value())) {
        return "its value \"" + stored->Value().value_or("") + "\" is out of range";
    }
    return std::nullopt;
}

void GameSettings::repairStoredRecords() {
    // Each record is judged by itself, so one bad volume does not cost the player the other
    // settings.
    for (const std::string& key : storedKeys()) {
        std::unique_ptr<Preference> expected = defaultPreference(key);
        if (const std::optional<std::string> why = whyUnusable(key, *expected)) {
            Platform::Log::warn("Game settings: {0}: {1}; set back to its default", settingsStore_->getKey(key), *why);
            storage->storePreference(*expected, false);
        }
    }
}

std::string GameSettings::getSetting(const std::string& key) {
    return storage->getPreferenceValue(key);
}

void GameSettings::setSetting(const std::string& key, const std::string& value) {
    storage->setPreferenceValue(key, value);
}

bool GameSettings::getAntialiasing() {
    return storage->getBoolPreferenceValue(ANTI_ALIASING_KEY);
}
void GameSettings::setAntialiasing(bool enabled) {
    storage->setPreferenceValue(ANTI_ALIASING_KEY, enabled);
}
float GameSettings::getMasterVolume() {
    return storage->getNumberPreferenceValue(MASTER_VOLUME_KEY);
}
void GameSettings::setMasterVolume(float decibels) {
    storage->setPreferenceValue(MASTER_VOLUME_KEY, decibels);
}
float GameSettings::getMusicVolume() {
    return storage->getNumberPreferenceValue(MUSIC_VOLUME_KEY);
}
void GameSettings::setMusicVolume(float decibels) {
    storage->setPreferenceValue(MUSIC_VOLUME_KEY, decibels);
}
float GameSettings::getSoundFXVolume() {
    return storage->getNumberPreferenceValue(SOUNDFX_VOLUME_KEY);
}
void GameSettings::setSoundFXVolume(float decibels) {
    storage->setPreferenceValue(SOUNDFX_VOLUME_KEY, decibels);
}

void GameSettings::setToDefaultSetting() {
    for (const std::string& key : KEYS) {
        storage->setToDefaultValue(key);
    }
}

void GameSettings::save() {
    // Null until initialize() has run; a pause or quit can reach an object that was not
    // initialised.
    if (storage) {
        storage->save();
    }
}

void GameSettings::onPreferenceChanged(const Preference&, const std::string&, const std::string&) {}

void GameSettings::onPreferenceStored(const Preference& preference) {
    const std::string name = preference.Name().value_or("");
    if (isVolumeKey(name)) {
        const auto* number = dynamic_cast<const NumberPreference*>(&preference);
        if (number && audioMixer) {
            // The preference key doubles as the mixer's parameter name, so the two must match. A
            // record without a value sends its default.
            audioMixer->setFloat(name, number->HasValue() ? number->Number() : number->DefaultNumber());
        }
    } else if (name == ANTI_ALIASING_KEY) {
        const auto* flag = dynamic_cast<const BoolPreference*>(&preference);
        // Anything but a flag that is on, a record of another kind included, switches
        // anti-aliasing off.
        const bool enabled = flag && (flag->HasValue() ? flag->Bool() : flag->DefaultBool());
        Platform::engine().application().quality().setAntiAliasing(enabled ? ANTI_ALIASING_ENABLED_LEVEL : 0);
    }
}

} // namespace Tessaro

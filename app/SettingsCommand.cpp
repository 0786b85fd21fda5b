/*
 * Checks KEY=VALUE texts and runs one settings session on a started scene. The settings object
 * comes from the scene, so startScene has to succeed before it is fetched. The reset and the
 * changes are applied first, then the application is told to quit, and the values are read back
 * for the JSON summary.
 */
#include "app/SettingsCommand.h"

#include "app/HeadlessRun.h"
#include "flow/GameSettings.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/serialization/Json.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

namespace Tessaro::App {

std::pair<std::string, std::string> parseSettingChange(const std::string& text) {
    // Only the first equals sign splits, so "a=b=c" would give the key "a" and the value "b=c".
    // Without one, the key is the whole text and the test below refuses it.
    const auto equals = text.find('=');
    const std::string key = text.substr(0, equals);
    if (equals == std::string::npos ||
        std::find(GameSettings::KEYS.begin(), GameSettings::KEYS.end(), key) == GameSettings::KEYS.end()) {
        throw Platform::ArgumentException("expected KEY=VALUE with one of the keys " +
                                          Platform::Serialization::joinNames(GameSettings::KEYS) + " (got \"" +
                                          text.substr(0, 80) + "\")");
    }
    return {key, text.substr(equals + 1)};
}

int runSettings(Runtime& runtime, const SettingsOptions& options) {
    Platform::Engine& engine = runtime.engine;
    if (const int failed = startScene(engine, options.scene); failed != 0) {
        return failed;
    }
    GameSettings* settings = GameSettings::getInstance();
    if (settings == nullptr) {
        Platform::Log::error("Scene \"{}\" holds no game settings", options.scene);
        return 1;
    }
    int result = 0;
    try {
        // The reset comes before the changes, so they are laid over the defaults and not wiped by
        // them.
        if (options.reset) {
            settings->setToDefaultSetting();
        }
        for (const auto& [key, value] : options.changes) {
            settings->setSetting(key, value);
        }
    } catch (const Platform::ArgumentException& error) {
        // A refused value does not end the run: the quit and the summary still follow, and only
        // the result becomes 1.
        Platform::Log::error("{}", error.what());
        result = 1;
    }
    engine.application().notifyQuit();

    nlohmann::ordered_json summary;
    summary["scene"] = options.scene;
    for (const std::string& key : GameSettings::KEYS) {
        // Read back from the settings, so the summary shows what they now hold and not the text
        // that was asked for.
        summary["settings"][key] = settings->getSetting(key);
    }
    // Without a mixer the summary has no "mixer" entry at all.
    if (settings->audioMixer) {
        for (const auto& parameter : settings->audioMixer->parameters()) {
            float decibels = 0;
            settings->audioMixer->getFloat(parameter.name, decibels);
            summary["mixer"][parameter.name] = decibels;
        }
    }
    summary["antiAliasing"] = engine.application().quality().antiAliasing();
    std::cout << summary.dump() << std::endl;
    return result;
}

} // namespace Tessaro::App

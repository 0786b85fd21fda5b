/*
 * Reads a setting's text by key from the game settings and offers helpers that turn such text into
 * numbers. The settings instance is fetched on each call and not kept, so a provider always reads
 * from the instance present at that time. Missing settings are an error, while text that is no
 * number is an ordinary empty result.
 */
#include "flow/provider/GameSettingProvider.h"

#include "flow/GameSettings.h"
#include "library/tools/CommonTools.h"
#include "library/tools/NumberText.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Provider {

void GameSettingProvider::describe(Platform::Serialization::TypeBuilder<GameSettingProvider>& type) {
    type.field("key", &GameSettingProvider::key);
}

std::string GameSettingProvider::getSettingValue() const {
    return requireSettings(*this).getSetting(key);
}

GameSettings& GameSettingProvider::requireSettings(const Platform::Component& user) {
    GameSettings* settings = GameSettings::getInstance();
    // The pointer is dereferenced below, so its absence has to end the call with an error that
    // names user.
    if (!settings) {
        Varnel::Tools::CommonTools::throwException<Platform::InvalidOperationException>(
            user, "no loaded scene holds the game settings.");
    }
    return *settings;
}

std::optional<float> GameSettingProvider::parseFloat(std::string_view text) {
    try {
        return Varnel::Tools::NumberText::parseFloat(text);
    } catch (const Platform::FormatException&) {
        return std::nullopt;
    }
}

std::optional<int> GameSettingProvider::parseInt(std::string_view text) {
    try {
        return Varnel::Tools::NumberText::parseInt(text);
    } catch (const Platform::FormatException&) {
        return std::nullopt;
    }
}

} // namespace Tessaro::Provider

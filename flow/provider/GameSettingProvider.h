#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {
class GameSettings;
}

namespace Tessaro::Provider {

// Names one game setting by its key.
class GameSettingProvider : public BehaviourBase {
public:
    std::string key;

    static void describe(Platform::Serialization::TypeBuilder<GameSettingProvider>& type);

    // The setting's text: its default when unset, empty for a key that names no setting.
    std::string getSettingValue() const;
    const std::string& getKey() const { return key; }

    // The game settings of the loaded scenes; without any, InvalidOperationException naming the
    // component that needed them.
    static GameSettings& requireSettings(const Platform::Component& user);

    // A setting's text as a number, read by the rules the settings write numbers with; nullopt for
    // any other text.
    static std::optional<float> parseFloat(std::string_view text);
    static std::optional<int> parseInt(std::string_view text);
};

} // namespace Tessaro::Provider

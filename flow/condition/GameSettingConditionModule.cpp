/*
 * Reads the setting as text on each call, then compares it with the configured text as numbers if
 * both parse, and otherwise as plain text.
 */
#include "flow/condition/GameSettingConditionModule.h"

#include "flow/condition/ValueComparison.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Condition {

void GameSettingConditionModule::describe(Platform::Serialization::TypeBuilder<GameSettingConditionModule>& type) {
    type.field("settingProvider", &GameSettingConditionModule::settingProvider)
        .field("value", &GameSettingConditionModule::value)
        .field("equalsValue", &GameSettingConditionModule::equalsValue)
        .field("greaterThanValue", &GameSettingConditionModule::greaterThanValue)
        .field("lessThanValue", &GameSettingConditionModule::lessThanValue);
}

bool GameSettingConditionModule::isConditionFulfilled() {
    const std::string setting = settingProvider.require().getSettingValue();
    const std::optional<float> actual = Provider::GameSettingProvider::parseFloat(setting);
    const std::optional<float> wanted = Provider::GameSettingProvider::parseFloat(value);
    // Both sides must parse, since a number cannot be ordered against a word. A setting of "on"
    // against "1" therefore goes to the text comparison below, which fails even when
    // greaterThanValue or lessThanValue is set.
    if (actual && wanted) {
        return anyComparisonHolds(*actual, *wanted, equalsValue, greaterThanValue, lessThanValue);
    }
    return equalsValue && setting == value;
}

} // namespace Tessaro::Condition

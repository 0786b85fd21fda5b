#pragma once

#include "flow/provider/GameSettingProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/condition/AbstractConditionModule.h"

#include <string>

namespace Tessaro::Condition {

// Compares a game setting with a value: as numbers when both texts are numbers, else as texts,
// where only equality can hold.
class GameSettingConditionModule : public AbstractConditionModuleBase {
public:
    Platform::Ref<Provider::GameSettingProvider> settingProvider;
    std::string value;
    bool equalsValue = false;
    bool greaterThanValue = false;
    bool lessThanValue = false;

    static void describe(Platform::Serialization::TypeBuilder<GameSettingConditionModule>& type);

    // A missing provider raises MissingReferenceException.
    bool isConditionFulfilled() override;
};

} // namespace Tessaro::Condition

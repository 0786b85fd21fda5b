#pragma once

#include "flow/provider/VirtualItemProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/condition/AbstractConditionModule.h"

namespace Tessaro::Condition {

// Compares the balance of the item a provider names with a value.
class BalanceConditionModule : public AbstractConditionModuleBase {
public:
    Platform::Ref<Provider::VirtualItemProvider> itemProvider;
    float value = 0.0f;
    bool equalsValue = false;
    bool greaterThanValue = false;
    bool lessThanValue = false;

    static void describe(Platform::Serialization::TypeBuilder<BalanceConditionModule>& type);

    // A missing provider raises MissingReferenceException, a provider naming no item
    // KeyNotFoundException.
    bool isConditionFulfilled() override;
};

} // namespace Tessaro::Condition

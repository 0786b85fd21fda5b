/*
 * Resolves the provider's item, reads its balance from the current save and tests it against the
 * configured value on every call, keeping no result between calls.
 */
#include "flow/condition/BalanceConditionModule.h"

#include "flow/condition/ValueComparison.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::Condition {

void BalanceConditionModule::describe(Platform::Serialization::TypeBuilder<BalanceConditionModule>& type) {
    type.field("itemProvider", &BalanceConditionModule::itemProvider)
        .field("value", &BalanceConditionModule::value)
        .field("equalsValue", &BalanceConditionModule::equalsValue)
        .field("greaterThanValue", &BalanceConditionModule::greaterThanValue)
        .field("lessThanValue", &BalanceConditionModule::lessThanValue);
}

bool BalanceConditionModule::isConditionFulfilled() {
    const Platform::Store::StoreItem& item = itemProvider.require().requireItem(*this);
    const auto balance = static_cast<float>(Platform::Saves::current().progress().balance(item.identifier()));
    // Flags combine as alternatives: with value 5, equalsValue and greaterThanValue together mean
    // at least 5. With no flag set the condition fails.
    return anyComparisonHolds(balance, value, equalsValue, greaterThanValue, lessThanValue);
}

} // namespace Tessaro::Condition

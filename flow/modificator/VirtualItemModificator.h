#pragma once

#include "flow/modificator/AbstractModificator.h"
#include "flow/provider/VirtualItemProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Modificator {

// Gives, buys or takes an amount of the item its provider names; the first rule set wins, in that
// order, and a buy of an item without a price takes instead.
class VirtualItemModificator : public AbstractModificator {
public:
    Platform::Ref<Provider::VirtualItemProvider> itemProvider;
    int amount = 0;
    bool take = false;
    bool buy = false;
    bool give = false;

    static void describe(Platform::Serialization::TypeBuilder<VirtualItemModificator>& type);

    // A missing provider raises MissingReferenceException, a provider naming no item
    // KeyNotFoundException; a purchase the coins do not cover raises InsufficientFundsException
    // after the rounds before it have been bought.
    void modify() override;
};

} // namespace Tessaro::Modificator

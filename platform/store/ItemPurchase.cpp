/*
 * Rejects a malformed price at construction, before it can reach a good.
 */
#include "platform/store/ItemPurchase.h"

#include "platform/Errors.h"

namespace Platform::Store {

ItemPurchase::ItemPurchase(std::string itemIdentifier, int amount)
    : itemIdentifier_(std::move(itemIdentifier)), amount_(amount) {
    // Tests the members, not the parameter: itemIdentifier has already been moved from here.
    if (itemIdentifier_.empty() || amount_ < 0) {
        throw ArgumentException("ItemPurchase: a price needs an item and an amount of 0 or more (got \"" +
                                itemIdentifier_ + "\", " + std::to_string(amount_) + ")");
    }
}

} // namespace Platform::Store

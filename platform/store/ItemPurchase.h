#pragma once

#include <string>

namespace Platform::Store {

// The price of a good: an amount of another item (a currency, usually) taken from its balance.
class ItemPurchase {
public:
    // A negative amount or an empty item identifier raises ArgumentException; 0 makes a free good.
    ItemPurchase(std::string itemIdentifier, int amount);

    const std::string& itemIdentifier() const { return itemIdentifier_; }
    int amount() const { return amount_; }

private:
    std::string itemIdentifier_;
    int amount_;
};

} // namespace Platform::Store

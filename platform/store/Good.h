#pragma once

#include "platform/store/ItemPurchase.h"
#include "platform/store/StoreItem.h"

#include <optional>
#include <string>

namespace Platform::Store {

// Something the player owns units of; purchasable when it has a price.
class Good : public StoreItem {
public:
    Good(std::string identifier, std::string name, std::string description, std::optional<ItemPurchase> purchase)
        : StoreItem(std::move(identifier), std::move(name), std::move(description)), purchase_(std::move(purchase)) {}

    const std::optional<ItemPurchase>& purchase() const { return purchase_; }
    bool isPurchasable() const { return purchase_.has_value(); }

private:
    std::optional<ItemPurchase> purchase_;
};

} // namespace Platform::Store

#pragma once

#include "platform/store/EquippingModel.h"
#include "platform/store/Good.h"

namespace Platform::Store {

// A good that can be equipped while at least one unit is owned.
class EquippableGood : public Good {
public:
    EquippableGood(std::string identifier, std::string name, std::string description, EquippingModel equippingModel,
                   std::optional<ItemPurchase> purchase = std::nullopt)
        : Good(std::move(identifier), std::move(name), std::move(description), std::move(purchase)),
          equippingModel_(equippingModel) {}

    EquippingModel equippingModel() const { return equippingModel_; }

private:
    EquippingModel equippingModel_;
};

} // namespace Platform::Store

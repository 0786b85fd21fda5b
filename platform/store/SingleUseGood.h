#pragma once

#include "platform/store/Good.h"

namespace Platform::Store {

// Counted and used up unit by unit (revives, ammunition).
class SingleUseGood : public Good {
public:
    SingleUseGood(std::string identifier, std::string name, std::string description,
                  std::optional<ItemPurchase> purchase = std::nullopt)
        : Good(std::move(identifier), std::move(name), std::move(description), std::move(purchase)) {}
};

} // namespace Platform::Store

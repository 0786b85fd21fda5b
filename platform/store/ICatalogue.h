#pragma once

#include "platform/store/Category.h"
#include "platform/store/Currency.h"
#include "platform/store/Good.h"

#include <memory>
#include <vector>

namespace Platform::Store {

// What the game sells and counts, handed to the store once at start-up. Lists are in display order.
class ICatalogue {
public:
    virtual ~ICatalogue() = default;
    virtual int GetVersion() const = 0;
    virtual std::vector<std::shared_ptr<const Currency>> GetCurrencies() const = 0;
    virtual std::vector<std::shared_ptr<const Good>> GetGoods() const = 0;
    virtual std::vector<std::shared_ptr<const Category>> GetCategories() const = 0;
};

} // namespace Platform::Store

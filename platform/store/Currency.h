#pragma once

#include "platform/store/StoreItem.h"

namespace Platform::Store {

// Earned in play and spent on goods.
class Currency : public StoreItem {
public:
    using StoreItem::StoreItem;
};

} // namespace Platform::Store

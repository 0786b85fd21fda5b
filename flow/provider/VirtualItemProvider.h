#pragma once

#include "library/engine/BehaviourBase.h"
#include "library/engine/IProvider.h"
#include "platform/serialization/Describe.h"
#include "platform/store/StoreItem.h"

#include <string>

namespace Tessaro::Provider {

// Names one item of the store (a currency or a good) for modificators and presenters.
class VirtualItemProvider : public BehaviourBase, public IProvider<const Platform::Store::StoreItem> {
public:
    std::string itemID;

    static void describe(Platform::Serialization::TypeBuilder<VirtualItemProvider>& type);

    // The current store's item with identifier itemID, or nullptr.
    const Platform::Store::StoreItem* getItem() const;
    const std::string& getItemID() const { return itemID; }
    // The item for a component that cannot go on without it: KeyNotFoundException naming the user
    // when itemID names no item.
    const Platform::Store::StoreItem& requireItem(const Platform::Component& user) const;

    const Platform::Store::StoreItem* getProvided() override { return getItem(); }
};

} // namespace Tessaro::Provider

#include "flow/provider/VirtualItemProvider.h"

#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::Provider {

void VirtualItemProvider::describe(Platform::Serialization::TypeBuilder<VirtualItemProvider>& type) {
    type.field("itemID", &VirtualItemProvider::itemID);
}

const Platform::Store::StoreItem* VirtualItemProvider::getItem() const {
    return Platform::Saves::current().progress().findItem(itemID);
}

} // namespace Tessaro::Provider

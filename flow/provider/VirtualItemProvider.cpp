#include "flow/provider/VirtualItemProvider.h"

#include "platform/store/Saves.h"

namespace Tessaro::Provider {

const Platform::Store::StoreItem* VirtualItemProvider::getItem() const {
    return Platform::Saves::current().progress().findItem(itemID);
}

} // namespace Tessaro::Provider

/*
 * Resolves itemID to an item of the current progress store, afresh on each call. getItem leaves a
 * miss to the caller, while requireItem builds on it and turns a miss into an exception.
 */
#include "flow/provider/VirtualItemProvider.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

#include <fmt/format.h>

namespace Tessaro::Provider {

void VirtualItemProvider::describe(Platform::Serialization::TypeBuilder<VirtualItemProvider>& type) {
    type.field("itemID", &VirtualItemProvider::itemID);
}

const Platform::Store::StoreItem* VirtualItemProvider::getItem() const {
    return Platform::Saves::current().progress().findItem(itemID);
}

const Platform::Store::StoreItem& VirtualItemProvider::requireItem(const Platform::Component& user) const {
    const Platform::Store::StoreItem* item = getItem();
    // The error is thrown on behalf of user, the component that needed the item, rather than this
    // provider.
    if (!item) {
        Varnel::Tools::CommonTools::throwException<Platform::KeyNotFoundException>(
            user, fmt::format("no store item has the identifier \"{0}\".", itemID));
    }
    return *item;
}

} // namespace Tessaro::Provider

/*
 * Applies one store operation to the item its provider names. modify() resolves the item first,
 * then picks giving, buying or taking by the flags and works on the progress store that is current
 * at the call.
 */
#include "flow/modificator/VirtualItemModificator.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Good.h"
#include "platform/store/Saves.h"

#include <fmt/format.h>

namespace Tessaro::Modificator {

void VirtualItemModificator::describe(Platform::Serialization::TypeBuilder<VirtualItemModificator>& type) {
    type.field("itemProvider", &VirtualItemModificator::itemProvider)
        .field("amount", &VirtualItemModificator::amount)
        .field("take", &VirtualItemModificator::take)
        .field("buy", &VirtualItemModificator::buy)
        .field("give", &VirtualItemModificator::give);
}

void VirtualItemModificator::modify() {
    Provider::VirtualItemProvider& provider = itemProvider.require();
    const Platform::Store::StoreItem* item = provider.getItem();
    // Must end the call here, since the branches below dereference item.
    if (!item) {
        Varnel::Tools::CommonTools::throwException<Platform::KeyNotFoundException>(
            *this, fmt::format("no store item has the identifier \"{0}\".", provider.getItemID()));
    }
    Platform::Store::ProgressStore& store = Platform::Saves::current().progress();
    // Null for an item that is not a Good; such an item cannot be bought.
    const auto* good = dynamic_cast<const Platform::Store::Good*>(item);
    if (give) {
        store.give(item->identifier(), amount);
    } else if (buy && good && good->isPurchasable()) {
        // One unit per purchase, so a short balance stops after the units already paid for.
        for (int i = 0; i < amount; ++i) {
            // The index gives each unit its own label: an amount of 3 ends them in _0, _1 and _2.
            // An amount of zero or less buys nothing.
            store.buy(item->identifier(), toString() + "_" + std::to_string(i));
        }
    } else if (take) {
        store.take(item->identifier(), amount);
    }
}

} // namespace Tessaro::Modificator

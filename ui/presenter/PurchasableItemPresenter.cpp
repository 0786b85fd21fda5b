/*
 * Looks up the provider's store item, insists that it is a good that can be bought, and hands an
 * amount of 1 and the price text to updatePurchasablePresenting, which derived classes implement.
 */
#include "ui/presenter/PurchasableItemPresenter.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Good.h"
#include "platform/store/Saves.h"

#include <fmt/format.h>

namespace Tessaro::UI::Presenter {

void PurchasableItemPresenter::describe(Platform::Serialization::TypeBuilder<PurchasableItemPresenter>& type) {
    type.abstractType().field("itemProvider", &PurchasableItemPresenter::itemProvider);
}

void PurchasableItemPresenter::updatePresenting() {
    const Platform::Store::StoreItem& item = itemProvider.require().requireItem(*this);
    const auto* good = dynamic_cast<const Platform::Store::Good*>(&item);
    // An item that is no Good leaves the cast null, so the null test comes first; the throw keeps
    // the code below from dereferencing it.
    if (!good || !good->isPurchasable()) {
        Varnel::Tools::CommonTools::throwException<Platform::InvalidOperationException>(
            *this, fmt::format("\"{0}\" cannot be bought.", item.identifier()));
    }
    // Every price of the store is paid with another item, one unit per purchase.
    updatePurchasablePresenting(1, Platform::Saves::current().progress().priceText(good->identifier()));
}

} // namespace Tessaro::UI::Presenter

/*
 * Turns the store's balance events into this module's own raise. onStart picks which store events
 * to hear, and onBalanceChanged filters what arrives down to the wanted item.
 */
#include "flow/eventmodule/BalanceChangedEventModule.h"

#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::EventModule {

namespace S = Platform::Store;

void BalanceChangedEventModule::describe(Platform::Serialization::TypeBuilder<BalanceChangedEventModule>& type) {
    type.field("virtualItemProvider", &BalanceChangedEventModule::virtualItemProvider)
        .field("itemIndependent", &BalanceChangedEventModule::itemIndependent);
}

void BalanceChangedEventModule::onStart() {
    // An item-independent module hears currencies only: a scene that shows a good's balance names it.
    bool currencies = itemIndependent;
    bool goods = false;
    if (!itemIndependent) {
        const S::StoreItem& item = virtualItemProvider.require().requireItem(*this);
        // The item's kind decides the event to join. An item that is neither a currency nor a good
        // leaves both flags false, and nothing is connected.
        currencies = dynamic_cast<const S::Currency*>(&item) != nullptr;
        goods = dynamic_cast<const S::Good*>(&item) != nullptr;
    }
    S::ProgressStore& store = Platform::Saves::current().progress();
    if (currencies) {
        listeners_ += addGuardedListener(store.currencyBalanceChanged, *this, "currencyBalanceChanged",
                                         [this](const S::Currency& item, int, int) { onBalanceChanged(item); });
    }
    if (goods) {
        listeners_ += addGuardedListener(store.goodBalanceChanged, *this, "goodBalanceChanged",
                                         [this](const S::Good& item, int, int) { onBalanceChanged(item); });
    }
}

void BalanceChangedEventModule::onBalanceChanged(const S::StoreItem& item) {
    // The store's events are not limited to one item, hence the identifier check. itemIndependent
    // is tested first, so such a module needs no provider. Otherwise the provider is asked anew at
    // each event, while the choice between currency and good was settled in onStart.
    if (itemIndependent || item.identifier() == virtualItemProvider.require().getItemID()) {
        raise();
    }
}

} // namespace Tessaro::EventModule

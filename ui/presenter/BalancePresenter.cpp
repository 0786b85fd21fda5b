/*
 * Reads the item's balance from the current save at each refresh and hands it, with the change, to
 * the subclass.
 */
#include "ui/presenter/BalancePresenter.h"

#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::UI::Presenter {

void BalancePresenter::describe(Platform::Serialization::TypeBuilder<BalancePresenter>& type) {
    type.abstractType().field("itemProvider", &BalancePresenter::itemProvider);
}

void BalancePresenter::updatePresenting() {
    const Platform::Store::StoreItem& item = itemProvider.require().requireItem(*this);
    const int balance = Platform::Saves::current().progress().balance(item.identifier());
    // Going from 5 to 3 gives 2, and from 3 to 7 gives -4; lastBalance is replaced only after the
    // subclass has been called.
    const int amount = lastBalance < 0 ? 0 : lastBalance - balance;
    updateBalancePresenting(balance, amount);
    lastBalance = balance;
}

} // namespace Tessaro::UI::Presenter

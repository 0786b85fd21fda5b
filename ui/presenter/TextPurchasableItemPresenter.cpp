/*
 * Writes the amount and price that PurchasableItemPresenter::updatePresenting works out into two
 * separate texts, each through its own format.
 */
#include "ui/presenter/TextPurchasableItemPresenter.h"

#include "library/tools/NumberText.h"
#include "platform/serialization/TypeRegistry.h"
#include "ui/presenter/TextFormat.h"

namespace Tessaro::UI::Presenter {

void TextPurchasableItemPresenter::describe(Platform::Serialization::TypeBuilder<TextPurchasableItemPresenter>& type) {
    type.field("amount", &TextPurchasableItemPresenter::amount)
        .field("price", &TextPurchasableItemPresenter::price)
        .field("amountFormat", &TextPurchasableItemPresenter::amountFormat)
        .field("priceFormat", &TextPurchasableItemPresenter::priceFormat);
}

void TextPurchasableItemPresenter::updatePurchasablePresenting(int amountGiven, const std::string& priceText) {
    // The base class passes 1, so an amountFormat of "x{}" shows "x1". The price arrives as
    // finished text, which is why only the amount goes through NumberText.
    amount.require().setText(formatText(amountFormat, Varnel::Tools::NumberText::format(amountGiven)));
    price.require().setText(formatText(priceFormat, priceText));
}

} // namespace Tessaro::UI::Presenter

#include "ui/presenter/TextPurchasableItemPresenter.h"

#include "library/tools/NumberText.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void TextPurchasableItemPresenter::describe(Platform::Serialization::TypeBuilder<TextPurchasableItemPresenter>& type) {
    type.field("amount", &TextPurchasableItemPresenter::amount).field("price", &TextPurchasableItemPresenter::price);
}

void TextPurchasableItemPresenter::updatePurchasablePresenting(int amountGiven, const std::string& priceText) {
    amount.require().setText(Varnel::Tools::NumberText::format(amountGiven));
    price.require().setText(priceText);
}

} // namespace Tessaro::UI::Presenter

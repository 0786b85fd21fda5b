#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"
#include "ui/presenter/PurchasableItemPresenter.h"

#include <string>

namespace Tessaro::UI::Presenter {

// Writes a purchase's amount and price into two texts.
class TextPurchasableItemPresenter : public PurchasableItemPresenter {
public:
    Platform::Ref<Platform::Text> amount;
    Platform::Ref<Platform::Text> price;
    // Words around each value, "{}" standing for it; empty: the value alone.
    std::string amountFormat;
    std::string priceFormat;

    static void describe(Platform::Serialization::TypeBuilder<TextPurchasableItemPresenter>& type);

    void updatePurchasablePresenting(int amountGiven, const std::string& priceText) override;
};

} // namespace Tessaro::UI::Presenter

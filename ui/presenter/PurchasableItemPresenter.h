#pragma once

#include "flow/provider/VirtualItemProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "ui/presenter/Presenter.h"

#include <string>

namespace Tessaro::UI::Presenter {

// Presents what one purchase of the provider's good gives and what it costs ("5 Coins").
class PurchasableItemPresenter : public Presenter {
public:
    Platform::Ref<Provider::VirtualItemProvider> itemProvider;

    static void describe(Platform::Serialization::TypeBuilder<PurchasableItemPresenter>& type);

    // The item must be a good with a price (else InvalidOperationException, as the scene is set up
    // wrong); a provider naming no item raises KeyNotFoundException.
    void updatePresenting() override;
    virtual void updatePurchasablePresenting(int amount, const std::string& price) = 0;
};

} // namespace Tessaro::UI::Presenter

#pragma once

#include "flow/provider/VirtualItemProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "ui/presenter/Presenter.h"

namespace Tessaro::UI::Presenter {

// Presents the balance of the item a provider names, with the change since the last refresh.
class BalancePresenter : public Presenter {
public:
    Platform::Ref<Provider::VirtualItemProvider> itemProvider;
    // The balance of the last refresh; below 0 before the first.
    int lastBalance = -1;

    static void describe(Platform::Serialization::TypeBuilder<BalancePresenter>& type);

    // The change amount is 0 on the first refresh, else the last balance minus the new one (a gain
    // is negative). A provider naming no item raises KeyNotFoundException.
    void updatePresenting() override;
    virtual void updateBalancePresenting(int balance, int amount) = 0;
};

} // namespace Tessaro::UI::Presenter

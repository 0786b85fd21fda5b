#pragma once

#include "flow/provider/VirtualItemProvider.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/store/StoreItem.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// Raises when the store changes the balance of the item the provider names, or of any item with
// itemIndependent. It listens from its start step until it is destroyed, to currency changes for a
// currency, to good changes for a good, and to currency changes when item-independent.
class BalanceChangedEventModule : public AbstractEventModule {
public:
    Platform::Ref<Provider::VirtualItemProvider> virtualItemProvider;
    bool itemIndependent = false;

    static void describe(Platform::Serialization::TypeBuilder<BalanceChangedEventModule>& type);

protected:
    // A missing provider raises MissingReferenceException, one naming no item KeyNotFoundException;
    // the module then listens to nothing.
    void onStart() override;

private:
    void onBalanceChanged(const Platform::Store::StoreItem& item);

    Platform::Connections listeners_;
};

} // namespace Tessaro::EventModule

#pragma once

#include "elements/ItemUnlockable.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Opens for a balance of at least unlockBalance of the item, and spends it on success unless told
// not to.
class CollectableUnlockable : public ItemUnlockable {
public:
    int unlockBalance = 1;
    bool takeOnSucceeded = true;

    static void describe(Platform::Serialization::TypeBuilder<CollectableUnlockable>& type);

    bool IsUnlockable() override;

protected:
    void onSucceeded() override;
};

} // namespace Tessaro::Game

#pragma once

#include "elements/ItemUnlockable.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Opens while the good is equipped; with unequipOnSucceeded a success uses the good up, otherwise
// one equipped good opens every piece of its kind.
class EquippableUnlockable : public ItemUnlockable {
public:
    bool unequipOnSucceeded = false;

    static void describe(Platform::Serialization::TypeBuilder<EquippableUnlockable>& type);

    bool IsUnlockable() override;

protected:
    void onSucceeded() override;
};

} // namespace Tessaro::Game

/*
 * Asks the current save's progress whether the item is equipped, and after a success can unequip
 * it there.
 */
#include "elements/EquippableUnlockable.h"

#include "platform/serialization/TypeRegistry.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/Saves.h"

namespace Tessaro::Game {

void EquippableUnlockable::describe(Platform::Serialization::TypeBuilder<EquippableUnlockable>& type) {
    type.abstractType().field("unequipOnSucceeded", &EquippableUnlockable::unequipOnSucceeded);
}

bool EquippableUnlockable::IsUnlockable() {
    const std::string id = ItemID();
    // The empty id is tested first, so a piece without an item stays locked and the store is not
    // asked.
    return !id.empty() && Platform::Saves::current().progress().isEquipped(id);
}

void EquippableUnlockable::onSucceeded() {
    const std::string id = ItemID();
    if (unequipOnSucceeded && !id.empty()) {
        Platform::Saves::current().progress().unequip(id);
    }
}

} // namespace Tessaro::Game

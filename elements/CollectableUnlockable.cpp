/*
 * Compares the stored balance of an item with a price and takes that price on success.
 */
#include "elements/CollectableUnlockable.h"

#include "platform/serialization/TypeRegistry.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/Saves.h"

namespace Tessaro::Game {

void CollectableUnlockable::describe(Platform::Serialization::TypeBuilder<CollectableUnlockable>& type) {
    type.abstractType()
        .field("unlockBalance", &CollectableUnlockable::unlockBalance)
        .field("takeOnSucceeded", &CollectableUnlockable::takeOnSucceeded);
}

bool CollectableUnlockable::IsUnlockable() {
    const std::string id = ItemID();
    // The limit is inclusive: with unlockBalance 3, a balance of 3 opens and 2 does not. An empty
    // id never opens, even at a price of 0.
    return !id.empty() && Platform::Saves::current().progress().balance(id) >= unlockBalance;
}

void CollectableUnlockable::onSucceeded() {
    const std::string id = ItemID();
    // A rule asking for nothing (0 or less) has nothing to spend.
    if (takeOnSucceeded && unlockBalance > 0 && !id.empty()) {
        Platform::Saves::current().progress().take(id, unlockBalance);
    }
}

} // namespace Tessaro::Game

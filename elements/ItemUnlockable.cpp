/*
 * Connects the success event of an unlock attempt to onSucceeded, so that a subclass changes the
 * player's holdings by overriding that one method.
 */
#include "elements/ItemUnlockable.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ItemUnlockable::describe(Platform::Serialization::TypeBuilder<ItemUnlockable>& type) {
    type.abstractType();
}

void ItemUnlockable::onStart() {
    UnlockableAdapter<ILevelElement>::onStart();
    succeededListener_ = OnTrySucceeded().addListener(*this, [this] { onSucceeded(); });
}

} // namespace Tessaro::Game
